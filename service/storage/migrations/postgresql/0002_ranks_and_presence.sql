-- The board's rank without a scan, as sqlite/0002_ranks_and_presence.sql: players counted by score and by
-- score and block of 1024 board order numbers, kept by a trigger on every insert and score change.
CREATE TABLE board_scores (
    score BIGINT PRIMARY KEY NOT NULL,
    n BIGINT NOT NULL
);
CREATE TABLE board_blocks (
    score BIGINT NOT NULL,
    block BIGINT NOT NULL,
    n BIGINT NOT NULL,
    PRIMARY KEY (score, block)
);
INSERT INTO board_scores (score, n) SELECT score, COUNT(*) FROM users GROUP BY score;
INSERT INTO board_blocks (score, block, n) SELECT score, seq / 1024, COUNT(*) FROM users GROUP BY score, seq / 1024;

CREATE FUNCTION board_count(at_score BIGINT, at_seq BIGINT, delta BIGINT) RETURNS void LANGUAGE sql AS $$
    INSERT INTO board_scores (score, n) VALUES (at_score, delta)
        ON CONFLICT (score) DO UPDATE SET n = board_scores.n + delta;
    INSERT INTO board_blocks (score, block, n) VALUES (at_score, at_seq / 1024, delta)
        ON CONFLICT (score, block) DO UPDATE SET n = board_blocks.n + delta;
$$;

-- The lower score's counts are always taken first, so two writers moving players between the same two
-- scores lock the count rows in one order and never wait for each other in a circle.
CREATE FUNCTION users_board_trigger() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM board_count(NEW.score, NEW.seq, 1);
    ELSIF NEW.score < OLD.score THEN
        PERFORM board_count(NEW.score, NEW.seq, 1);
        PERFORM board_count(OLD.score, OLD.seq, -1);
    ELSIF NEW.score > OLD.score THEN
        PERFORM board_count(OLD.score, OLD.seq, -1);
        PERFORM board_count(NEW.score, NEW.seq, 1);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER users_board_insert AFTER INSERT ON users FOR EACH ROW EXECUTE FUNCTION users_board_trigger();
CREATE TRIGGER users_board_update AFTER UPDATE OF score ON users FOR EACH ROW
    WHEN (OLD.score <> NEW.score) EXECUTE FUNCTION users_board_trigger();

CREATE TABLE presence (
    phone_id TEXT PRIMARY KEY NOT NULL,
    seen_at BIGINT NOT NULL
);
CREATE INDEX presence_seen ON presence (seen_at);

CREATE INDEX wc_sessions_age ON wc_sessions (created_at);

-- A player's matches, for what reads them by player (the leaver's check reads only the open ones).
CREATE INDEX matches_player ON matches (player);
