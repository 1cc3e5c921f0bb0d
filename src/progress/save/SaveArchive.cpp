/*
 * Writes and reads whole saves in the data folder, and names and collects the files of cloud
 * conflicts. Failures end here: a failed write is logged and gives false, and a file that cannot
 * be decoded is copied aside and gives none.
 */
#include "progress/save/SaveArchive.h"

#include "core/JsonBinary.h"
#include "core/Log.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view CONFLICT_PREFIX = "SaveMerge_";

} // namespace

bool SaveBinaryData(const DataFolder& folder, const SaveDocument& document, std::string_view fileName) {
    try {
        folder.WriteBinaryFile(fileName, WriteBinaryJson(document.GetDocument()));
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not write {}: {}", fileName, error.what());
        return false;
    }
}

std::optional<SaveDocument> LoadBinarySave(const DataFolder& folder, std::string_view fileName) {
    const auto bytes = folder.GetDoesFileExist(fileName) ? folder.ReadBinaryFile(fileName) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    if (const auto document = DeserializeJSON(*bytes))
        return GetCleanedSaveData(*document);
    // The copy is made from the bytes already read, before the caller can go on and write a new
    // save under the same name.
    folder.KeepDamagedCopy(fileName, *bytes);
    return std::nullopt;
}

std::string FormatFileTime(DateTime time) {
    const auto date = time.GetCalendarDate();
    const std::chrono::hh_mm_ss clock(time.GetTimeOfDay());
    // The month is the one part without a leading zero, so October's names sort before
    // September's.
    return fmt::format("{:04}-{}-{:02}--{:02}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::string GetConflictFileName(std::string_view side, DateTime time) {
    return fmt::format("{}{}_{}", CONFLICT_PREFIX, side, FormatFileTime(time));
}

std::vector<SaveDocument> LoadConflictSaves(const DataFolder& folder) {
    std::vector<SaveDocument> saves;
    for (const std::string& name : folder.GetFileNames()) {
        if (auto save = name.starts_with(CONFLICT_PREFIX) ? LoadBinarySave(folder, name) : std::nullopt)
            saves.push_back(std::move(*save));
    }
    // RecoverSaves depends on this order, since it merges each save over the ones before it. Saves
    // with equal counts keep the folder's order.
    std::ranges::stable_sort(saves, {}, [](const SaveDocument& save) { return save.GetInt(GAMES_COUNT); });
    return saves;
}

} // namespace glyph
