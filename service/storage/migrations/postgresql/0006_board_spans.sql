-- A second level of counts: players per score and span of 16 blocks (65,536 board order numbers). A crowded
-- score has about 245 blocks at a million players, which a position added up one by one and a page walked
-- one by one; now a position adds at most 15 spans and 15 blocks of its own span, and a page walks the
-- spans, then the blocks of one. The pending changes keep their block, of which the span
-- follows. No fold may move pending rows into the blocks while the spans are counted from them.
LOCK TABLE board_block_totals IN SHARE MODE;
CREATE TABLE board_span_totals (
    score BIGINT NOT NULL,
    span BIGINT NOT NULL,
    n BIGINT NOT NULL,
    PRIMARY KEY (score, span)
);
INSERT INTO board_span_totals (score, span, n)
    SELECT score, block / 16, SUM(n) FROM board_block_totals GROUP BY score, block / 16;

-- read as the blocks are, the totals plus what is pending
CREATE VIEW board_spans AS
    SELECT score, span, SUM(n)::bigint AS n
    FROM (SELECT score, span, n FROM board_span_totals UNION ALL SELECT score, block / 16, delta FROM board_pending)
        AS counts
    GROUP BY score, span;

CREATE OR REPLACE FUNCTION board_fold() RETURNS void LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(7302027);
    WITH moved AS (DELETE FROM board_pending RETURNING score, block, delta),
    scores AS (
        INSERT INTO board_score_totals (score, n) SELECT score, SUM(delta) FROM moved GROUP BY score
            ON CONFLICT (score) DO UPDATE SET n = board_score_totals.n + excluded.n
    ),
    spans AS (
        INSERT INTO board_span_totals (score, span, n) SELECT score, block / 16, SUM(delta) FROM moved
            GROUP BY score, block / 16
            ON CONFLICT (score, span) DO UPDATE SET n = board_span_totals.n + excluded.n
    )
    INSERT INTO board_block_totals (score, block, n) SELECT score, block, SUM(delta) FROM moved GROUP BY score, block
        ON CONFLICT (score, block) DO UPDATE SET n = board_block_totals.n + excluded.n;
$$;
