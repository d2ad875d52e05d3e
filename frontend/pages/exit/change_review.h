// The list of changed settings that is shown before they are saved, and the one that was saved last.
#pragma once

namespace frontend {

// Its "Ok" saves, leaves setup and resets.
void OpenPendingChangesDialog();
void OnSaveKey();

void ShowLastModifiedView();

}  // namespace frontend
