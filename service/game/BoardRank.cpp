#include "game/BoardRank.h"

namespace wb::service {
namespace {

constexpr const char* kColumns = "SELECT user_id, name, score, win, loss FROM users ";

} // namespace

std::int64_t BoardRank::count(Transaction& tx) {
    return asInt(tx.queryOne("SELECT COALESCE(SUM(n), 0) FROM board_scores")->at(0));
}

std::int64_t BoardRank::position(Transaction& tx, std::int64_t score, std::int64_t seq) {
    const std::int64_t block = seq / kBlock;
    const auto row =
        tx.queryOne("SELECT (SELECT COALESCE(SUM(n), 0) FROM board_scores WHERE score > $1), "
                    "(SELECT COALESCE(SUM(n), 0) FROM board_blocks WHERE score = $1 AND block < $2), "
                    "(SELECT COUNT(*) FROM users WHERE score = $1 AND seq >= $3 AND seq < $4)",
                    {score, block, block * kBlock, seq});
    return asInt(row->at(0)) + asInt(row->at(1)) + asInt(row->at(2)) + 1;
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

std::vector<DbRow> BoardRank::page(Transaction& tx, std::int64_t offset, std::int64_t rows) {
    return page(tx, scores(tx), offset, rows);
}

std::vector<DbRow> BoardRank::page(Transaction& tx, const Scores& scores, std::int64_t offset,
                                   std::int64_t rows) {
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
