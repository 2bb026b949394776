-- Blocks of 4096 board order numbers instead of 1024, as sqlite/0003_wider_board_blocks.sql: a quarter as
-- many blocks of a crowded score to add up, for at most 4096 entries of the board's index to count.
LOCK TABLE users IN SHARE MODE;
DELETE FROM board_blocks;
INSERT INTO board_blocks (score, block, n) SELECT score, seq / 4096, COUNT(*) FROM users GROUP BY score, seq / 4096;

CREATE OR REPLACE FUNCTION board_count(at_score BIGINT, at_seq BIGINT, delta BIGINT) RETURNS void LANGUAGE sql AS $$
    INSERT INTO board_scores (score, n) VALUES (at_score, delta)
        ON CONFLICT (score) DO UPDATE SET n = board_scores.n + delta;
    INSERT INTO board_blocks (score, block, n) VALUES (at_score, at_seq / 4096, delta)
        ON CONFLICT (score, block) DO UPDATE SET n = board_blocks.n + delta;
$$;
