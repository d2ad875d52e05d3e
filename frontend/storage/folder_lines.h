// How the pages that pick a file from a volume show a folder: a line for each entry, and the way up to the folder
// that holds it.
#pragma once

#include "frontend/storage/volumes.h"

namespace frontend {

// The entry's time, "<DIR>" or its size, and its name, in columns.
Text FolderLine(const DirectoryEntry& entry);

// Keeps everything up to and including the "\" before the last folder's; a volume's root stays as it is.
Text ParentFolder(TextView path);

}  // namespace frontend
