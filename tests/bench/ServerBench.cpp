/*
 * Measures how long a server process takes to answer while four threads play games for 200
 * players. Each thread makes its own players, pairs them and has them exchange turns, and
 * TimedTransport notes the time of each request. Every thread writes to a list of its own, so no
 * lock is needed, and the lists are merged and sorted once the threads have ended.
 */
#include "core/Assets.h"
#include "rules/words/WordManager.h"
#include "support/LoopbackPeer.h"
#include "support/RemotePlayer.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"

#include <benchmark/benchmark.h>

namespace glyph {
namespace {

constexpr int PLAYER_COUNT = 200;
constexpr int TURNS_PER_PAIR = 8;
// Each plays its share of the games with no pause for thought.
constexpr int THREAD_COUNT = 4;

// Each player is on a machine of their own, as real players are.
class TimedTransport final : public HttpTransport {
public:
    // Player 199 gets 1 and 200 as the last two numbers, and player 250 would get 2 and 1, so the
    // last one stays between 1 and 250.
    TimedTransport(int player, std::vector<double>& milliseconds)
        : m_http(fmt::format("127.0.{}.{}", 1 + player / 250, 1 + player % 250)), m_milliseconds(milliseconds) {}

    Future<HttpResponse> Send(HttpRequest request) override {
        const auto start = std::chrono::steady_clock::now();
        Future<HttpResponse> answer = m_http.Send(std::move(request));
        m_milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return answer;
    }

private:
    LoopbackTransport m_http;
    std::vector<double>& m_milliseconds;
};

void ExchangeTurns(int thread, std::vector<double>& milliseconds, const std::string& url) {
    std::vector<std::unique_ptr<TimedTransport>> transports;
    std::vector<RemotePlayer> players;
    for (int index = 0; index < PLAYER_COUNT / THREAD_COUNT; ++index) {
        // Held by pointer, a transport keeps its address as the vector grows, and a player is
        // built on that address. Thread 3 starts at player 150, so no two threads share one.
        transports.push_back(
            std::make_unique<TimedTransport>(thread * PLAYER_COUNT / THREAD_COUNT + index, milliseconds));
        players.emplace_back(*transports.back(), url);
        if (index % 2 == 1)
            players[index].Befriend(players[index - 1]);
    }
    // Drops the times of making and pairing the players, so that only turns are counted.
    milliseconds.clear();
    for (size_t turn = 0; turn < TURNS_PER_PAIR; ++turn) {
        // Even players move in turn 0 and odd ones in turn 1. Flipping the lowest bit gives the
        // partner: 4 plays with 5, and 5 with 4.
        for (size_t index = turn % 2; index < players.size(); index += 2) {
            const RemotePlayer& player = players[index];
            player.Ask("GetGamesList");
            const RemotePlayer& partner = players[index ^ 1];
            Json game = player.GetGameWith(partner);
            // A finished game has to be acknowledged first, and the answer holds the game to play
            // on with.
            if (GetMetaDataOf(game).m_state == GameMetaDataState::RESULT_WAITING)
                game = player.Ask("OnResultsViewed", player.NameGameWith(partner))["data"];
            player.Ask("InsertGameData", player.Play(game));
        }
    }
}

// Budget: 99 of 100 requests within 50 ms, from a real glyph-server on the loopback.
void ServerUnderLoad(benchmark::State& state) {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    // Declared before the server, so it is destroyed after it.
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath());
    std::array<std::vector<double>, THREAD_COUNT> milliseconds;
    for (auto _ : state) {
        // The threads are joined as this vector goes at the end of the pass, so the lists are
        // complete when they are read below.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < THREAD_COUNT; ++thread)
            threads.emplace_back(ExchangeTurns, thread, std::ref(milliseconds[thread]), server.GetUrl());
    }
    std::vector<double> times;
    for (const std::vector<double>& some : milliseconds)
        times.insert(times.end(), some.begin(), some.end());
    std::ranges::sort(times);
    state.counters["requests"] = static_cast<double>(times.size());
    state.counters["median ms"] = times[times.size() / 2];
    // Of 1600 sorted times this is index 1584, with 15 after it.
    state.counters["99th ms"] = times[times.size() * 99 / 100];
}
BENCHMARK(ServerUnderLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyph
