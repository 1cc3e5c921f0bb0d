// Requests that have come in whole and wait for a worker, behind earlier requests of their address that take long.
#include "core/Assets.h"
#include "rules/words/WordManager.h"
#include "server/Doorway.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/actions/AddressTurn.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;

using Connection = LoopbackConnection;

size_t CountOpen(const std::vector<std::unique_ptr<Connection>>& connections) {
    return static_cast<size_t>(
        std::ranges::count_if(connections, [](const auto& connection) { return !connection->GetIsClosed(); }));
}

// A few addresses whose requests that may be answered at once all wait for the database, which stands for any work
// that takes long, each sending more of the largest bodies that may be sent than its share holds. Those bodies wait
// whole for a worker: they count against their address's share and the doorway's bound as they did while they came
// in, so that what the doorway holds stays within both, and another address is answered meanwhile. Once the database
// is free, those it kept are answered.
TEST(Doorway, WholeRequestsWaitingForAWorkerHoldOnlySoMuchMemory) {
    const ScopedWordList words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    const TemporaryFolder folder;
    ManualClock clock;
    GameServer server{folder.GetPath(), clock};
    constexpr size_t BOUND = 8 << 20, BODY = HttpListener::MAX_BODY_SIZE;
    constexpr int ADDRESSES = 3, EACH = 6;
    static_assert(EACH * BODY > Doorway::MAX_READ_BYTES_PER_ADDRESS && ADDRESSES * EACH * BODY > BOUND);
    const HttpListener listener{server, {.m_maxReadBytes = BOUND}};
    std::optional<DatabaseTurn> database(std::in_place, "127.0.8.200");
    ASSERT_TRUE(*database);

    std::vector<std::unique_ptr<Connection>> answering, whole;
    const auto from = [](int address) { return fmt::format("127.0.8.{}", 1 + address); };
    for (int address = 0; address < ADDRESSES; ++address) {
        for (int index = 0; index < Doorway::MAX_ANSWERED_PER_ADDRESS; ++index) {
            answering.push_back(std::make_unique<Connection>(listener.GetUrl(), from(address).c_str()));
            answering.back()->Send(MakeRawPost("GetGamesList", "{}"));
        }
    }
    std::this_thread::sleep_for(200ms);
    const std::string largest = MakeRawPost("Saves/Commit", std::string(BODY, 'a'));
    for (int index = 0; index < EACH; ++index) {
        for (int address = 0; address < ADDRESSES; ++address) {
            whole.push_back(std::make_unique<Connection>(listener.GetUrl(), from(address).c_str()));
            whole.back()->Send(largest);
        }
    }
    for (int wait = 0; wait < 30 && CountOpen(whole) * BODY > BOUND; ++wait)
        std::this_thread::sleep_for(100ms);

    for (int address = 0; address < ADDRESSES; ++address) {
        size_t open = 0;
        for (int index = 0; index < EACH; ++index)
            open += !whole[index * ADDRESSES + address]->GetIsClosed();
        EXPECT_LE(open * BODY, Doorway::MAX_READ_BYTES_PER_ADDRESS) << from(address) << " holds " << open;
    }
    const size_t kept = CountOpen(whole);
    EXPECT_LE(kept * BODY, BOUND) << kept << " whole requests of the largest size are held";
    EXPECT_GT(kept, 0);
    EXPECT_EQ(CountOpen(answering), answering.size()) << "those being answered are not dropped";
    const Connection another(listener.GetUrl(), "127.0.8.100");
    another.Send(MakeRawPost("Ping", "{}"));
    EXPECT_THAT(another.ReadUntilClosed(2s).value_or(""), testing::StartsWith("HTTP/1.1 200"));

    database.reset();
    for (const auto& connection : whole) {
        if (!connection->GetIsClosed()) {
            EXPECT_THAT(connection->ReadUntilClosed(5s).value_or(""), testing::StartsWith("HTTP/1.1 400"));
        }
    }
    for (const auto& connection : answering)
        EXPECT_THAT(connection->ReadUntilClosed(5s).value_or(""), testing::StartsWith("HTTP/1.1 401"));
}

} // namespace
} // namespace glyph
