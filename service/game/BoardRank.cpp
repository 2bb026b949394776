#include "game/BoardRank.h"

namespace wb::service {

std::int64_t BoardRank::count(Transaction& tx) {
    return asInt(tx.queryOne("SELECT COALESCE(SUM(n), 0) FROM board_scores")->at(0));
}

std::string BoardRank::positionOf(const std::string& dialect, const std::string& score,
                                  const std::string& seq) {
    const std::string block = seq + " / " + std::to_string(kBlock);
    // ahead in the same block, counted in the board's index
    const std::string inBlock = "(SELECT COUNT(*) FROM users WHERE score = " + score +
                                " AND seq >= " + block + " * " + std::to_string(kBlock) + " AND seq < " +
                                seq + ")";
    // PostgreSQL's counts are the totals plus what is pending, each summed by itself (through the views,
    // which group both by score and block first, the sums cost the server about twice as much), and the
    // earlier blocks of the player's score are its earlier spans and the earlier blocks of its own span
    if (dialect == "postgresql") {
        const std::string span = "(" + block + ") / " + std::to_string(kBlocksASpan);
        return "((SELECT COALESCE(SUM(n), 0) FROM board_score_totals WHERE score > " + score +
               ") + (SELECT COALESCE(SUM(n), 0) FROM board_span_totals WHERE score = " + score +
               " AND span < " + span +
               ") + (SELECT COALESCE(SUM(n), 0) FROM board_block_totals WHERE score = " + score +
               " AND block >= " + span + " * " + std::to_string(kBlocksASpan) + " AND block < " + block +
               ") + (SELECT COALESCE(SUM(delta), 0) FROM board_pending WHERE score > " + score +
               " OR (score = " + score + " AND block < " + block + ")) + " + inBlock + " + 1)";
    }
    // the players of higher scores, of the same score in earlier blocks, and ahead in the same block
    return "((SELECT COALESCE(SUM(n), 0) FROM board_scores WHERE score > " + score +
           ") + (SELECT COALESCE(SUM(n), 0) FROM board_blocks WHERE score = " + score + " AND block < " +
           block + ") + " + inBlock + " + 1)";
}

std::int64_t BoardRank::position(Transaction& tx, const std::string& dialect, std::int64_t score,
                                 std::int64_t seq) {
    return asInt(tx.queryOne("SELECT " + positionOf(dialect, "$1", "$2"), {score, seq})->at(0));
}

namespace {

// board_runs: the first score's blocks that hold players, each with how many come up to its end. On
// PostgreSQL only the blocks of the one span that holds the page's first position, found by the same
// walk over the score's spans first (at most 15 + 16 rows instead of every block of a crowded score).
std::string runsOfFirstScore(const std::string& dialect, const std::string& offset) {
    const std::string runs = "board_runs AS (SELECT block, n, (SELECT ahead FROM ";
    const std::string ofScore =
        " + SUM(n) OVER (ORDER BY block) AS upto FROM board_blocks WHERE score = (SELECT "
        "score FROM board_first) AND n > 0";
    if (dialect != "postgresql") return runs + "board_first)" + ofScore + "), ";
    const std::string spans = std::to_string(BoardRank::kBlocksASpan);
    return "board_span_runs AS (SELECT span, n, (SELECT ahead FROM board_first) + SUM(n) OVER (ORDER BY "
           "span) "
           "AS upto FROM board_spans WHERE score = (SELECT score FROM board_first) AND n > 0), "
           "board_span_start AS (SELECT span, upto - n AS ahead FROM board_span_runs WHERE upto - n <= " +
           offset + " AND upto > " + offset + "), " + runs + "board_span_start)" + ofScore +
           " AND block >= (SELECT span FROM board_span_start) * " + spans +
           " AND block < (SELECT span FROM board_span_start) * " + spans + " + " + spans + "), ";
}

} // namespace

std::string BoardRank::pageTables(const std::string& dialect, const std::string& offset,
                                  const std::string& rows) {
    const std::string block = std::to_string(kBlock);
    const std::string columns = "SELECT user_id, name, score, win, loss, seq FROM users ";
    // PostgreSQL, told that the score equals a value it learns only while running, drops the score from
    // the order and may walk the index of board order numbers instead, past every player of other scores;
    // a range of the one score keeps it on the board's index. SQLite searches an index by a range of its
    // first column only, so it is told the score itself.
    const std::string ofFirstScore = dialect == "postgresql"
                                         ? "score >= (SELECT score FROM board_first) AND score <= (SELECT "
                                           "score FROM board_first)"
                                         : "score = (SELECT score FROM board_first)";
    // Every held score with how many players come up to its end; the one score whose players hold the
    // page's first position, and how many come before it; the same within that score's blocks; the board
    // order number the page starts at, counted in the index alone (no player's row is read to be skipped);
    // then the page from there, and what it runs past that score at the next lower ones. The one-row steps
    // are read as (SELECT …), so each range of an index is searched from a value, never joined by a scan.
    return "board_held AS (SELECT score, n, SUM(n) OVER (ORDER BY score DESC) AS upto FROM board_scores "
           "WHERE n > 0), "
           "board_total AS (SELECT COALESCE(SUM(n), 0) AS players FROM board_held), "
           "board_first AS (SELECT score, upto - n AS ahead FROM board_held WHERE upto - n <= " +
           offset + " AND upto > " + offset + "), " + runsOfFirstScore(dialect, offset) +
           "board_start AS (SELECT block * " + block +
           " AS seq, upto - n AS ahead FROM board_runs WHERE upto - n <= " + offset + " AND upto > " +
           offset +
           "), "
           "board_from AS (SELECT seq FROM users WHERE " +
           ofFirstScore +
           " AND seq >= (SELECT seq FROM board_start) ORDER BY score DESC, seq ASC LIMIT 1 OFFSET "
           "COALESCE((SELECT CAST(" +
           offset +
           " - ahead AS BIGINT) FROM board_start), 0)), "
           "board_here AS (" +
           columns + "WHERE " + ofFirstScore +
           " AND seq >= (SELECT seq FROM board_from) ORDER BY score DESC, seq ASC LIMIT " + rows +
           "), "
           "board_page AS (SELECT * FROM board_here UNION ALL SELECT * FROM (" +
           columns +
           "WHERE score < (SELECT score FROM board_first) ORDER BY score DESC, seq ASC LIMIT (SELECT " +
           rows + " - COUNT(*) FROM board_here)) AS board_below)";
}

bool BoardRank::onTopPages(std::int64_t offset, std::int64_t rows) {
    return offset + rows <= kTopRows;
}

std::string BoardRank::topPageTables(std::int64_t offset, std::int64_t rows) {
    return "board_total AS (SELECT (SELECT COALESCE(SUM(n), 0) FROM board_score_totals) + (SELECT "
           "COALESCE(SUM(delta), 0) FROM board_pending) AS players), "
           "board_page AS (SELECT user_id, name, score, win, loss, seq FROM users ORDER BY score DESC, seq "
           "ASC "
           "LIMIT " +
           std::to_string(rows) + " OFFSET " + std::to_string(offset) + ")";
}

std::vector<DbRow> BoardRank::page(Transaction& tx, const std::string& dialect, std::int64_t offset,
                                   std::int64_t rows) {
    constexpr const char* kPage =
        " SELECT user_id, name, score, win, loss FROM board_page ORDER BY score DESC, seq ASC";
    if (dialect == "postgresql" && onTopPages(offset, rows))
        return tx.query("WITH " + topPageTables(offset, rows) + kPage);
    return tx.query("WITH " + pageTables(dialect, "$1", "$2") + kPage, {offset, rows});
}

std::int64_t BoardRank::Scores::count() const {
    std::int64_t players = 0;
    for (const auto& [score, n] : held)
        players += n;
    return players;
}

BoardRank::Scores BoardRank::scores(Transaction& tx) {
    Scores scores;
    for (const auto& row : tx.query("SELECT score, n FROM board_scores WHERE n > 0 ORDER BY score DESC"))
        scores.held.emplace_back(asInt(row[0]), asInt(row[1]));
    return scores;
}

std::vector<DbRow> BoardRank::page(Transaction& tx, const Scores& scores, std::int64_t offset,
                                   std::int64_t rows) {
    constexpr const char* kColumns = "SELECT user_id, name, score, win, loss FROM users ";
    // the score the page starts at, and how many players of higher scores come before it
    std::int64_t before = 0;
    std::int64_t score = -1;
    for (const auto& [held, n] : scores.held) {
        if (before + n > offset) {
            score = held;
            break;
        }
        before += n;
    }
    if (score < 0) return {};
    // the block of that score the page starts in
    std::int64_t fromSeq = 0;
    for (const auto& row :
         tx.query("SELECT block, n FROM board_blocks WHERE score = $1 AND n > 0 ORDER BY block", {score})) {
        if (before + asInt(row[1]) > offset) {
            fromSeq = asInt(row[0]) * kBlock;
            break;
        }
        before += asInt(row[1]);
    }
    auto page = tx.query(std::string(kColumns) +
                             "WHERE score = $1 AND seq >= $2 ORDER BY score DESC, seq ASC LIMIT $3 OFFSET $4",
                         {score, fromSeq, rows, offset - before});
    // a page that runs past its first score goes on at the next lower ones
    if (static_cast<std::int64_t>(page.size()) < rows) {
        auto rest = tx.query(std::string(kColumns) + "WHERE score < $1 ORDER BY score DESC, seq ASC LIMIT $2",
                             {score, rows - static_cast<std::int64_t>(page.size())});
        page.insert(page.end(), rest.begin(), rest.end());
    }
    return page;
}

} // namespace wb::service
