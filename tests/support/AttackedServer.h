// A server of the test's own, with its word list and a clock that stands still, a genuine player on the loopback's own
// address and the address that a hostile player sends from, and the server's file to count its rows.
#pragma once

#include "core/Assets.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/Schema.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/TestFiles.h"

namespace glyph {

struct AttackedServer {
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    TemporaryFolder m_folder;
    ManualClock m_clock;
    BuiltInServer m_server{m_folder.GetPath(), m_clock, 1};
    CurlTransport m_http;
    LoopbackTransport m_mallorysHttp{"127.0.0.9"};
    RemotePlayer m_ada{m_http, m_server.GetUrl()};
    Database m_stored{m_folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA};
};

} // namespace glyph
