/*
 * Turns an action's name and body into a status and a JSON reply, and serves stored objects by
 * path. Handle finds the route, checks the body against its bound, parses it, authenticates when
 * the route asks for a token, then runs the route's handler on a Request over the shared database.
 * Failures inside travel as exceptions, and each entry point turns those derived from
 * std::exception into a status.
 */
#include "server/GameServer.h"

#include "core/Log.h"
#include "server/actions/AddressTurn.h"
#include "server/actions/Routes.h"
#include "server/store/ObjectStore.h"
#include "server/store/Schema.h"

namespace glyph {
namespace {

// The first table that has the action wins. The pointer goes into that table, so the tables have
// to outlive the call.
const Route* FindRouteIfAny(std::string_view action) {
    for (const auto routes : {GetAuthRoutes(), GetPlatformRoutes(), GetPlayerRoutes(), GetCoopRoutes(),
                              GetFriendRoutes(), GetDailyRoutes(), GetAnalyticsRoutes()}) {
        if (const auto route = std::ranges::find(routes, action, &Route::m_action); route != routes.end())
            return &*route;
    }
    return nullptr;
}

const Route& FindRoute(std::string_view action) {
    const Route* route = FindRouteIfAny(action);
    Require(route != nullptr, HttpStatus::NOT_FOUND);
    return *route;
}

// Half of what is free leaves the rest of the disk to its journal, the logs and the machine's other work.
int64_t GetDefaultMaxStoredBytes(Database& database, const std::filesystem::path& folder) {
    // When the free space cannot be read it counts as 0, and the bound is just what is already
    // stored. With 2 GB used and 100 GB free it is 52 GB. The cap on the free space keeps the sum
    // from overflowing.
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    const auto free = error ? 0 : static_cast<int64_t>(std::min<uintmax_t>(space.available, INT64_MAX / 2));
    return database.GetUsedBytes() + free / 2;
}

} // namespace

// The default bound asks the database for its size, so m_database has to stay declared before
// m_maxStoredBytes.
GameServer::GameServer(const std::filesystem::path& dataFolder, const Clock& clock, RandomSource random,
                       const DiskBounds& bounds)
    : m_folder(dataFolder), m_random(random), m_clock(clock),
      m_database(m_folder.GetFilePath(DATABASE_FILE), SCHEMA, bounds.m_maxFileBytes),
      m_maxStoredBytes(bounds.m_maxStoredBytes.value_or(GetDefaultMaxStoredBytes(m_database, m_folder.GetPath()))) {}

// An unknown action gets the ordinary bound, and Handle then answers it with NOT_FOUND.
size_t GameServer::GetMaxBodySize(std::string_view action) {
    const Route* route = FindRouteIfAny(action);
    return (route ? route->m_bound : ORDINARY_BODY).m_bytes;
}

GameServer::Reply GameServer::Handle(std::string_view action, std::string_view body, std::string_view peer) {
    try {
        const Route& route = FindRoute(action);
        Require(body.size() <= route.m_bound.m_bytes, HttpStatus::PAYLOAD_TOO_LARGE);
        // Declared outside the condition so that an upload keeps its turn until its reply is made.
        std::optional<UploadTurn> turn;
        if (route.m_bound.m_isUpload)
            Require(static_cast<bool>(turn.emplace(std::string(peer))), HttpStatus::TOO_MANY_REQUESTS);
        Json parsed = Json::Parse(body, route.m_bound.m_values);
        Require(parsed.GetIsObject());

        Request request(*this, m_database, std::move(parsed), m_clock.GetUtcNow(), std::string(peer),
                        route.m_readsTables || route.m_needsToken);
        if (route.m_needsToken)
            request.m_userID = Authenticate(request);
        // Committed before the handler too, so that one that reads no tables does not hold the
        // database while it runs. Commit is then called twice.
        if (!route.m_readsTables)
            request.Commit();
        const Json reply = route.m_handle(request);
        // A large reply is written once the database is free for others.
        request.Commit();
        return {.m_body = reply.Write()};
    } catch (const Refusal& refusal) {
        return {refusal.m_status};
    } catch (const FullDatabase&) {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        // The exchange lets one thread log for each minute: failures in minutes 70, 70 and 71 log
        // twice.
        if (m_fullDiskLogged.exchange(now) != now)
            Log::Error("The server's disk has no room: {} and every write that does not fit are refused", action);
        return {HttpStatus::INSUFFICIENT_STORAGE};
    } catch (const JsonTooLarge&) {
        return {HttpStatus::PAYLOAD_TOO_LARGE};
    } catch (const JsonError&) {
        // Its text may quote the body, and so is not logged.
        return {HttpStatus::BAD_REQUEST};
    } catch (const std::exception& error) {
        Log::Error("The server failed at {}: {}", action, error.what());
        return {HttpStatus::INTERNAL_SERVER_ERROR};
    }
}

GameServer::Reply GameServer::Fetch(std::string_view path, std::string_view peer) {
    try {
        // Taken before the transaction, and so given up after it ends.
        const DatabaseTurn turn{std::string(peer)};
        if (!turn)
            return {HttpStatus::INTERNAL_SERVER_ERROR};
        const DatabaseTransaction transaction(m_database);
        auto data = ObjectStore::Get(m_database, path);
        return data ? Reply{.m_body = std::move(*data)} : Reply{HttpStatus::NOT_FOUND};
    } catch (const std::exception& error) {
        Log::Error("The server failed to fetch an object: {}", error.what());
        return {HttpStatus::INTERNAL_SERVER_ERROR};
    }
}

} // namespace glyph
