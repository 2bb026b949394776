// The board's rank counts against a plain count of the players, and the plan of every statement a request
// runs: an index lookup or a bounded range, never a scan of a table that grows with the players.
#include "game/BoardRank.h"
#include "service/GameDevice.h"
#include "service/TracedStorage.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace wb::service::test {
namespace {

using nlohmann::json;

// Practice-like players straight into the table: `count` of them, a third tied at 1000 (so the tie spans
// several blocks of board order numbers), the rest spread over 40 scores; with `matches`, each has played
// one, and every tenth is still playing.
// Players with board order numbers `stride` apart from 100001 on (a stride spreads few players over many
// blocks and spans of blocks).
void seedPlayers(Database& database, std::int64_t count, bool matches = false, std::int64_t stride = 1) {
    database.write([&](Transaction& tx) {
        tx.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
                 "INSERT INTO users (user_id, seq, name, name_key, practice, season_start_score, score, "
                 "created_at) SELECT 'seed' || i, 100000 + i * $2, 'Seed' || i, 'seed' || i, 1, 1000, CASE "
                 "WHEN i % "
                 "3 = 0 THEN 1000 ELSE 500 + (i * 37 % 40) * 25 END, 0 FROM n",
                 {count, stride});
        if (!matches) return;
        tx.query(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
            "INSERT INTO matches (player, opponent, opponent_token, season, started_at, closed_at, outcome) "
            "SELECT 'seed' || i, 'seed' || (i % 100 + 1), 'o' || i, 1, 0, CASE WHEN i % 10 = 0 THEN NULL "
            "ELSE 30 END, CASE WHEN i % 10 = 0 THEN NULL ELSE 'win' END FROM n",
            {count});
    });
}

std::int64_t single(Transaction& tx, const std::string& sql, const std::vector<DbValue>& params = {}) {
    return asInt(tx.queryOne(sql, params)->at(0));
}

class StorageRank : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(StorageRank);

TEST_P(StorageRank, positionsAndPagesAgreeWithAPlainCountAfterScoresMove) {
    TracedStorage storage;
    Database& database = storage.database();
    seedPlayers(database, 5000, false, 29); // over 36 blocks in 3 spans of PostgreSQL's
    database.write([&](Transaction& tx) {
        // players move across the tie and across blocks, as results do; on PostgreSQL the counts of the
        // first moves are folded into the totals and the second's stay pending
        tx.query("UPDATE users SET score = score + 25 WHERE seq % 7 = 0");
        if (database.dialect() == "postgresql") tx.query("SELECT board_fold()");
        tx.query("UPDATE users SET score = 1000 WHERE seq % 11 = 0");
    });
    database.read([&](Transaction& tx) {
        EXPECT_EQ(BoardRank::count(tx), single(tx, "SELECT COUNT(*) FROM users"));
        for (const auto& row : tx.query("SELECT score, seq FROM users WHERE seq % 97 = 0 OR seq % $1 < 60",
                                        {BoardRank::kBlock})) {
            const std::int64_t score = asInt(row[0]), seq = asInt(row[1]);
            SCOPED_TRACE(seq);
            EXPECT_EQ(BoardRank::position(tx, database.dialect(), score, seq),
                      single(tx, "SELECT COUNT(*) FROM users WHERE score > $1 OR (score = $1 AND seq < $2)",
                             {score, seq}) +
                          1);
        }
        const std::int64_t total = BoardRank::count(tx);
        for (const std::int64_t offset :
             {std::int64_t{0}, std::int64_t{5}, std::int64_t{90}, std::int64_t{91}, std::int64_t{1019},
              std::int64_t{1024}, std::int64_t{2047}, std::int64_t{3333}, total - 15, total - 3}) {
            SCOPED_TRACE(offset);
            const auto expected = tx.query("SELECT user_id, name, score, win, loss FROM users ORDER BY score "
                                           "DESC, seq ASC LIMIT 10 OFFSET $1",
                                           {offset});
            EXPECT_EQ(BoardRank::page(tx, database.dialect(), offset, 10), expected);
            EXPECT_EQ(BoardRank::page(tx, BoardRank::scores(tx), offset, 10), expected);
        }
        EXPECT_TRUE(BoardRank::page(tx, database.dialect(), total, 10).empty());
        EXPECT_TRUE(BoardRank::page(tx, BoardRank::scores(tx), total, 10).empty());
    });
}

// Tables that grow with the players or their matches: a statement of a request may only search them.
// (PostgreSQL's board_pending holds the count changes of about a second, whatever the players, and is read
// whole for the list of scores.)
const std::regex kGrowingTable("\\b(users|devices|matches|search_candidates|season_results|board_blocks|"
                               "board_block_totals|board_span_totals|"
                               "wc_sessions|wc_results)\\b");

// A walk that a LIMIT and OFFSET written into the statement stop within the board's top rows.
bool stoppedWithinTheTop(const std::string& sql) {
    static const std::regex kWrittenLimit("LIMIT ([0-9]+) OFFSET ([0-9]+)\\)");
    std::smatch written;
    return std::regex_search(sql, written, kWrittenLimit) &&
           std::stoll(written[1]) + std::stoll(written[2]) <= BoardRank::kTopRows;
}

// The lines of a statement's plan that read a whole growing table (none when it is sound).
std::vector<std::string> scansIn(Database& database, const TracedStatement& statement) {
    std::vector<std::string> lines;
    const bool postgres = database.dialect() == "postgresql";
    database.write([&](Transaction& tx) {
        if (postgres) tx.query("SET LOCAL enable_seqscan = off"); // a small table is no excuse here
        for (const auto& row :
             tx.query((postgres ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + statement.sql, statement.params))
            lines.push_back(asText(row.back()));
    });
    std::vector<std::string> scans;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!std::regex_search(line, kGrowingTable)) continue;
        if (!postgres) {
            if (line.find("SCAN ") != std::string::npos) scans.push_back(line);
            continue;
        }
        if (line.find("Seq Scan") != std::string::npos) scans.push_back(line);
        // an index walked from end to end without a condition reads it all as well, unless the statement's
        // own LIMIT and OFFSET stop the walk within the board's top rows
        if (line.find("Index") != std::string::npos && line.find("Scan") != std::string::npos) {
            const bool bounded =
                (i + 1 < lines.size() && lines[i + 1].find("Index Cond") != std::string::npos) ||
                (i > 0 && lines[i - 1].find("Limit") != std::string::npos &&
                 stoppedWithinTheTop(statement.sql));
            if (!bounded) scans.push_back(line);
        }
    }
    return scans;
}

class StoragePlan : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(StoragePlan);

TEST_P(StoragePlan, everyStatementOfARequestSearchesAnIndex) {
    TracedStorage storage;
    seedPlayers(storage.database(), 20000, true);
    storage.database().write([](Transaction& tx) { tx.query("ANALYZE"); });
    storage.clear();

    GameDevice phone(storage, "123456");
    GameDevice rival(storage, "654321");
    ASSERT_EQ(phone.registerAs("Wobbler")["status"], 1);
    ASSERT_EQ(rival.registerAs("Rival")["status"], 1);
    for (GameDevice* device : {&phone, &rival}) {
        storage.advance(1); // the once-a-second upkeep: seasons, leavers, who is online
        EXPECT_EQ(device->getBoard(1)["status"], 1);
        EXPECT_EQ(device->getBoard(1500)["status"], 1);
        EXPECT_EQ(device->getMyInfo()["status"], 1);
        EXPECT_EQ(device->getSeasonInfo()["status"], 1);
        EXPECT_EQ(device->getOnlineCount(1)["status"], 1);
    }
    const std::string opponent = phone.startMatch();
    storage.advance(30);
    EXPECT_EQ(phone.gameData(opponent, "3,1")["status"], 1);
    rival.startMatch();
    storage.advance(3600); // the rival never reports: left
    EXPECT_EQ(phone.getMyInfo()["status"], 1);
    EXPECT_EQ(rival.penalty()["status"], 1);

    const auto statements = storage.statements();
    EXPECT_GT(statements.size(), 25u);
    for (const auto& statement : statements) {
        SCOPED_TRACE(statement.sql);
        std::ostringstream scans;
        for (const auto& line : scansIn(storage.database(), statement))
            scans << line << "\n";
        EXPECT_EQ(scans.str(), "");
    }
}

} // namespace
} // namespace wb::service::test
