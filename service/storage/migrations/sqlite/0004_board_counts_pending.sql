-- Nothing to change here: as postgresql/0004_board_counts_pending.sql shows, PostgreSQL's writers now
-- append their changes of the board's counts instead of waiting for one another's count rows. SQLite's
-- writes take turns on one connection anyway and share their commits, so its triggers keep the counts
-- directly.
SELECT 1;
