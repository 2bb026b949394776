-- Nothing to change here: postgresql/0005_board_fold_often.sql changes how PostgreSQL's pending counts are
-- folded, which SQLite does not keep.
SELECT 1;
