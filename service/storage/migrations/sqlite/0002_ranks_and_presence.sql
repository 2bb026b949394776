-- The board's rank without a scan. board_scores counts the players at each score and board_blocks the
-- players at each score within each block of 1024 board order numbers (seq); the triggers keep both on
-- every insert and score change (two upserts and two updates). A player's position is then the players at
-- higher scores (a sum over the distinct scores), plus the blocks of the same score before its own (a sum
-- over at most users/1024 rows), plus the players of its own block before it (at most 1024 index entries).
CREATE TABLE board_scores (
    score INTEGER PRIMARY KEY NOT NULL,
    n INTEGER NOT NULL
);
CREATE TABLE board_blocks (
    score INTEGER NOT NULL,
    block INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (score, block)
);
INSERT INTO board_scores (score, n) SELECT score, COUNT(*) FROM users GROUP BY score;
INSERT INTO board_blocks (score, block, n) SELECT score, seq / 1024, COUNT(*) FROM users GROUP BY score, seq / 1024;

CREATE TRIGGER users_board_insert AFTER INSERT ON users BEGIN
    INSERT INTO board_scores (score, n) VALUES (NEW.score, 1) ON CONFLICT (score) DO UPDATE SET n = n + 1;
    INSERT INTO board_blocks (score, block, n) VALUES (NEW.score, NEW.seq / 1024, 1)
        ON CONFLICT (score, block) DO UPDATE SET n = n + 1;
END;

CREATE TRIGGER users_board_update AFTER UPDATE OF score ON users WHEN OLD.score <> NEW.score BEGIN
    UPDATE board_scores SET n = n - 1 WHERE score = OLD.score;
    UPDATE board_blocks SET n = n - 1 WHERE score = OLD.score AND block = OLD.seq / 1024;
    INSERT INTO board_scores (score, n) VALUES (NEW.score, 1) ON CONFLICT (score) DO UPDATE SET n = n + 1;
    INSERT INTO board_blocks (score, block, n) VALUES (NEW.score, NEW.seq / 1024, 1)
        ON CONFLICT (score, block) DO UPDATE SET n = n + 1;
END;

-- Who is online, shared by every service process: each writes the devices it saw, once a second.
CREATE TABLE presence (
    phone_id TEXT PRIMARY KEY NOT NULL,
    seen_at INTEGER NOT NULL
);
CREATE INDEX presence_seen ON presence (seen_at);

-- Expired World Cup sessions are cleared by their age.
CREATE INDEX wc_sessions_age ON wc_sessions (created_at);

-- SQLite checks the rows that refer to a player by reading them: each reference needs its index, or every
-- change of users reads the tables of matches and searches whole.
CREATE INDEX matches_player ON matches (player);
CREATE INDEX matches_opponent ON matches (opponent);
CREATE INDEX search_candidates_candidate ON search_candidates (candidate);
CREATE INDEX season_results_user ON season_results (user_id);
