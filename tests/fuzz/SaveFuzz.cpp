// The libFuzzer target for the binary form of a save, and all that reads one. `make fuzz-save` runs it.
#include "../progress/HostileSave.h"
#include "progress/save/SaveKeys.h"

using namespace glyph;

namespace {

// Has something under each key that has a rule of its own.
SaveDocument MakeOtherSave() {
    SaveDocument save;
    for (const std::string_view key :
         {PLAYER_DATA, SHOP_UPGRADE_DATA_KEY, COIN_TRANSACTION_KEY, FEED_STATE, ADVENTURE_PROGRESS_KEY})
        save.SetString(key, "{}");
    for (const std::string_view key : {UNLOCKED_COSMETICS_KEY, CURRENT_MISSIONS_KEY, QUEUED_MISSIONS_KEY})
        save.SetString(key, "[{}]");
    save.SetString(GAME_VERSION_KEY, "0.9.4");
    return save;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the tables that it uses are gone by the time statics are.
    static Device& device = *new Device();
    static const SaveDocument other = MakeOtherSave();
    device->m_folder.m_beforeWriteStep = [](WriteStep) {
        throw std::runtime_error("A disk would only slow this down");
    };
    InstallSave(device, {reinterpret_cast<const char*>(data), size}, other);
    return 0;
}
