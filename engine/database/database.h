// The setup database: the pages, controls and variables of every form set. Between two builds it holds the setup data's
// own variables and pages, the latter without handles or controls.
#pragma once

#include <deque>
#include <vector>

#include "engine/database/records.h"
#include "engine/database/setup_data.h"

namespace engine {

// Where a question without a store keeps its value, so that it stays there when the form set is parsed again.
struct PrivateSlot {
  uint64_t key;
  size_t offset;
};

// An installed form set.
struct FormSetEntry {
  HiiHandle hii_handle = nullptr;
  Ref<FormsPackage> package;  // Null once it has been removed.
  FormSetIdRecord id;
  bool parsed = false;                     // Its pages are in the database.
  std::vector<PrivateSlot> private_slots;  // Sorted by key.
};

struct SetupDatabase {
  SetupDataBlob blob;
  std::vector<Ref<PageRecord>> pages;
  std::deque<VariableRecord> variables;
  std::deque<FormSetEntry> form_sets;

  size_t top_level_count = 0;                   // The entries of the main page so far.
  PageId driver_forms_parent_page = kMainPage;  // Holds the group that lists other drivers' form sets.
  PageId current_page_index = kMainPage;        // The page on show; the front end sets it.
};

SetupDatabase& Database();

// Makes `blob` what every build starts from.
void InstallSetupData(SetupDataBlob blob);
// Back to the setup data's own tables. Pages and controls that are still held elsewhere lose their handles.
void ResetSetupTables();

// A page's id is its position. Nothing is ever taken out: skip the pages that are not live.
inline const std::vector<Ref<PageRecord>>& PageList() { return Database().pages; }
// Null for an id beyond the list.
PageRecord* GetPageRecord(PageId page);
// These two find the first live page that matches, or null. Two instances of a driver publish form sets of one GUID:
// a page of the instance under `preferred`, the caller's own, goes before the others.
PageRecord* FindPageByGuidAndForm(const Guid& form_set, FormId form, HiiHandle preferred = nullptr);
PageRecord* FindPageByFormSetGuid(const Guid& form_set, HiiHandle preferred = nullptr);
// The top pages of other drivers' form sets, in the order that the DriverFormsParentPage lists them.
std::vector<Ref<PageRecord>> DriverPages();
inline PageId DriverFormsParentPage() { return Database().driver_forms_parent_page; }
inline PageId& CurrentPageIndex() { return Database().current_page_index; }

// The controls of every live page, in order. A copy, so that callbacks made on the way cannot disturb a walk.
std::vector<Ref<ControlRecord>> LiveControls();
// Looks on `page` first, then on the other pages of its form set.
ControlRecord* FindQuestion(PageId page, QuestionId question);

inline std::deque<VariableRecord>& VariableList() { return Database().variables; }
// Null for an index beyond the list.
VariableRecord* GetVariableRecord(VariableIndex index);
VariableRecord& AppendVariableRecord(VariableRecord record);
// The variable through which the platform learns that a save needs a reset, or null.
VariableRecord* FindVariableByStoreId();

FormSetEntry* FindFormSet(HiiHandle handle);

struct FormSetTitle {
  StringId title;
  StringId help;
};
Result<FormSetTitle> GetFormSetTitle(HiiHandle handle);

// Tells the user that the database has outgrown what was tested. The build goes on.
void ReportSetupLimit(const char16_t* text);

}  // namespace engine
