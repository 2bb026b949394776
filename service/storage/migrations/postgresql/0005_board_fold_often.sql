-- The service folds board_pending into the totals several times a second now, so that what every read adds
-- up beside the totals stays a few hundred rows: a fold that finds another one running leaves the rows to
-- it (or to the next) instead of queueing behind it. board_fold takes the same lock again, which a
-- transaction that holds it already gets at once.
CREATE FUNCTION board_fold_unless_busy() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF pg_try_advisory_xact_lock(7302027) THEN
        PERFORM board_fold();
    END IF;
END;
$$;
