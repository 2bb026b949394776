-- Blocks of 4096 board order numbers instead of 1024: at a million players a crowded score has a quarter as
-- many blocks to add up (the middle of a position's sum, the walk to a page's first row), for at most 4096
-- index entries of one block to count, which the board's index holds in order. The counts are stored in
-- the order they are summed (no rowid), so a sum reads one range of the table itself.
DROP TRIGGER users_board_insert;
DROP TRIGGER users_board_update;
DROP TABLE board_blocks;
CREATE TABLE board_blocks (
    score INTEGER NOT NULL,
    block INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (score, block)
) WITHOUT ROWID;
INSERT INTO board_blocks (score, block, n) SELECT score, seq / 4096, COUNT(*) FROM users GROUP BY score, seq / 4096;

CREATE TRIGGER users_board_insert AFTER INSERT ON users BEGIN
    INSERT INTO board_scores (score, n) VALUES (NEW.score, 1) ON CONFLICT (score) DO UPDATE SET n = n + 1;
    INSERT INTO board_blocks (score, block, n) VALUES (NEW.score, NEW.seq / 4096, 1)
        ON CONFLICT (score, block) DO UPDATE SET n = n + 1;
END;

CREATE TRIGGER users_board_update AFTER UPDATE OF score ON users WHEN OLD.score <> NEW.score BEGIN
    UPDATE board_scores SET n = n - 1 WHERE score = OLD.score;
    UPDATE board_blocks SET n = n - 1 WHERE score = OLD.score AND block = OLD.seq / 4096;
    INSERT INTO board_scores (score, n) VALUES (NEW.score, 1) ON CONFLICT (score) DO UPDATE SET n = n + 1;
    INSERT INTO board_blocks (score, block, n) VALUES (NEW.score, NEW.seq / 4096, 1)
        ON CONFLICT (score, block) DO UPDATE SET n = n + 1;
END;
