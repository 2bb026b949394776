-- Nothing to change here: postgresql/0006_board_spans.sql adds a second level of PostgreSQL's board counts
-- for its positions; SQLite's positions sum its blocks in their own table order, at no round trip.
SELECT 1;
