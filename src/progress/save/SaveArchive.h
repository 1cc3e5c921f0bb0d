// The copies of the save that lie in the data folder: the backup, and the three files of each cloud conflict.
#pragma once

#include "core/DataFolder.h"
#include "core/DateTime.h"
#include "progress/save/SaveDocument.h"

namespace glyph {

// The backup and the files of unfinished games all begin with this.
constexpr std::string_view SAVE_NAME_FORMAT = "Save_";
// Despite its name it holds the binary form.
constexpr std::string_view BACKUP_FILE_NAME = "Save_Backup.json";

// False when the file could not be written, which is logged.
bool SaveBinaryData(const DataFolder& folder, const SaveDocument& document, std::string_view fileName);

// The save less its ignored keys. None when the file is missing, or damaged, in which case a copy of it is kept.
std::optional<SaveDocument> LoadBinarySave(const DataFolder& folder, std::string_view fileName = BACKUP_FILE_NAME);

// "2026-3-07--09-30-00", by the time's own calendar.
std::string FormatFileTime(DateTime time);

// "SaveMerge_Local_2026-3-07--09-30-00". The side is "Local", "Cloud" or "Merged".
std::string GetConflictFileName(std::string_view side, DateTime time);

// Every conflict file that can be read, the one with the fewest games first.
std::vector<SaveDocument> LoadConflictSaves(const DataFolder& folder);

} // namespace glyph
