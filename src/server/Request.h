// One request as its handler sees it. All that the handler writes is committed before the reply, or, if it throws, none
// of it.
#pragma once

#include "core/DateTime.h"
#include "server/actions/AddressTurn.h"
#include "server/store/Database.h"

#include <span>

namespace glyph {

class GameServer;

enum class HttpStatus {
    OK = 200,
    BAD_REQUEST = 400,
    UNAUTHORIZED = 401,
    FORBIDDEN = 403,
    NOT_FOUND = 404,
    CONFLICT = 409,
    LENGTH_REQUIRED = 411,
    PAYLOAD_TOO_LARGE = 413,
    UNSUPPORTED_MEDIA_TYPE = 415,
    TOO_MANY_REQUESTS = 429,
    INTERNAL_SERVER_ERROR = 500,
    INSUFFICIENT_STORAGE = 507,
};

// Thrown to answer with that status. A JsonError is a BAD_REQUEST.
struct Refusal {
    HttpStatus m_status;
};

inline void Require(bool condition, HttpStatus otherwise = HttpStatus::BAD_REQUEST) {
    if (!condition)
        throw Refusal{otherwise};
}

class Request {
public:
    static constexpr size_t MAX_TEXT = 256;

    // Takes the database in the address's turn, unless the request reads no table.
    Request(GameServer& server, Database& database, Json body, DateTime now, std::string peer = {},
            bool readsTables = true)
        : m_server(server), m_database(database), m_body(std::move(body)), m_now(now), m_peer(std::move(peer)) {
        if (readsTables)
            Lock();
    }

    // A member of the body that must be a text.
    const std::string& GetText(std::string_view key, size_t maxSize = MAX_TEXT) const;
    // Since 1970.
    int64_t GetSeconds() const;

    // Lets other requests at the database while slow work is done. For before anything has been written but what
    // KeepWritten kept: what was read until then may have changed.
    template <class Work>
    auto Unlocked(Work work) {
        const bool isLocked = m_transaction.has_value();
        Unlock();
        auto result = work();
        if (isLocked)
            Lock();
        return result;
    }
    // Commits what was written so far, which then stands whatever the request comes to, and goes on holding the
    // database.
    void KeepWritten() {
        if (!m_transaction)
            return;
        m_transaction->Commit();
        m_transaction.reset();
        m_transaction.emplace(m_database);
    }
    // Commits what was written and lets other requests at the database for good: nothing is read or written after, and
    // Unlocked does not take it back.
    void Commit() {
        if (m_transaction)
            m_transaction->Commit();
        Unlock();
    }

    GameServer& m_server;
    Database& m_database;
    const Json m_body;
    const DateTime m_now;
    // The address that the request came from, as GetCountedAddress counts it.
    const std::string m_peer;
    // Proven by the token. Empty on a route that needs none.
    std::string m_userID;

private:
    void Lock();
    void Unlock() {
        m_transaction.reset();
        m_turn.reset();
    }

    std::optional<DatabaseTurn> m_turn;
    std::optional<DatabaseTransaction> m_transaction;
};

// What one request may inflate to, and how many values its body may hold: what reading it may cost, whatever it claims.
struct BodyBound {
    size_t m_bytes;
    size_t m_values;
    // It costs far more than the usual to read, or holds a game to be played again, and so is read and handled in the
    // address's upload turn.
    bool m_isUpload = false;
};
constexpr BodyBound ORDINARY_BODY{256 << 10, 1 << 14};
// A game, a save, or a report of them.
constexpr BodyBound LARGE_BODY{4 << 20, 1 << 16, true};
// A finished game of no more than an ordinary body, to be played again.
constexpr BodyBound GAME_BODY{ORDINARY_BODY.m_bytes, ORDINARY_BODY.m_values, true};

struct Route {
    std::string_view m_action;
    Json (*m_handle)(Request&);
    bool m_needsToken = true;
    BodyBound m_bound = ORDINARY_BODY;
    // Whether its handler reads or writes the database. One that does not waits for it only to check the token.
    bool m_readsTables = true;
};

// The usual shapes of a reply: {"data": ...} and {"success": true}.
Json ReplyWith(Json data);
Json ReplyDone();

} // namespace glyph
