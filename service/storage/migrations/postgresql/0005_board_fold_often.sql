-- The service folds board_pending into the totals several times a second now, so that what every read adds
-- up beside the totals stays a few hundred rows: a fold that finds another one running leaves the rows to
-- it (or to the next) instead of queueing behind it.
CREATE OR REPLACE FUNCTION board_fold() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF NOT pg_try_advisory_xact_lock(7302027) THEN
        RETURN;
    END IF;
    WITH moved AS (DELETE FROM board_pending RETURNING score, block, delta),
    scores AS (
        INSERT INTO board_score_totals (score, n) SELECT score, SUM(delta) FROM moved GROUP BY score
            ON CONFLICT (score) DO UPDATE SET n = board_score_totals.n + excluded.n
    )
    INSERT INTO board_block_totals (score, block, n) SELECT score, block, SUM(delta) FROM moved GROUP BY score, block
        ON CONFLICT (score, block) DO UPDATE SET n = board_block_totals.n + excluded.n;
END;
$$;
