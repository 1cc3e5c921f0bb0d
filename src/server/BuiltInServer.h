// The server as the game runs it for a lone player: in the game's own process, on any free port of the loopback.
#pragma once

#include "server/GameServer.h"
#include "server/HttpListener.h"

namespace glyph {

class BuiltInServer {
public:
    // With a seed it makes up the same names in every run. Throws std::runtime_error.
    BuiltInServer(const std::filesystem::path& dataFolder, const Clock& clock, std::optional<uint64_t> seed = {},
                  const GameServer::DiskBounds& bounds = {})
        : m_server(dataFolder, clock, seed ? RandomSource(*seed) : RandomSource(), bounds) {}

    const std::string& GetUrl() const { return m_listener.GetUrl(); }

private:
    GameServer m_server;
    HttpListener m_listener{m_server, {.m_isProcessOwn = false}};
};

} // namespace glyph
