-- Every new player starts at the same score in the newest block, so every registration changed the same
-- two count rows and held them until its commit was on disk: registrations took turns, one disk flush
-- each. Now a change of the counts is a row of its own in board_pending, which no other writer waits for;
-- each service process folds the pending rows into the totals once a second (board_fold), and the board
-- reads the totals plus what is pending, through views with the old names, so every read sees exact
-- counts in its snapshot.
ALTER TABLE board_scores RENAME TO board_score_totals;
ALTER TABLE board_blocks RENAME TO board_block_totals;
CREATE TABLE board_pending (
    score BIGINT NOT NULL,
    block BIGINT NOT NULL,
    delta BIGINT NOT NULL
);
CREATE INDEX board_pending_at ON board_pending (score, block);

CREATE VIEW board_scores AS
    SELECT score, SUM(n)::bigint AS n
    FROM (SELECT score, n FROM board_score_totals UNION ALL SELECT score, delta FROM board_pending) AS counts
    GROUP BY score;
CREATE VIEW board_blocks AS
    SELECT score, block, SUM(n)::bigint AS n
    FROM (SELECT score, block, n FROM board_block_totals UNION ALL SELECT score, block, delta FROM board_pending)
        AS counts
    GROUP BY score, block;

CREATE OR REPLACE FUNCTION board_count(at_score BIGINT, at_seq BIGINT, delta BIGINT) RETURNS void LANGUAGE sql AS $$
    INSERT INTO board_pending (score, block, delta) VALUES (at_score, at_seq / 4096, delta);
$$;

-- One fold at a time (the lock), so two processes never upsert the same totals in two orders.
CREATE FUNCTION board_fold() RETURNS void LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(7302027);
    WITH moved AS (DELETE FROM board_pending RETURNING score, block, delta),
    scores AS (
        INSERT INTO board_score_totals (score, n) SELECT score, SUM(delta) FROM moved GROUP BY score
            ON CONFLICT (score) DO UPDATE SET n = board_score_totals.n + excluded.n
    )
    INSERT INTO board_block_totals (score, block, n) SELECT score, block, SUM(delta) FROM moved GROUP BY score, block
        ON CONFLICT (score, block) DO UPDATE SET n = board_block_totals.n + excluded.n;
$$;
