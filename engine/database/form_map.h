// Which page each form of a form set becomes, and which page leads to it.
#pragma once

#include <span>
#include <vector>

#include "engine/database/records.h"

namespace engine {

// The place in the page list that a form had before its form set was replaced.
struct PageSlot {
  FormId form;
  PageId page;
};

class FormMap {
 public:
  struct Form {
    Opcode opcode;
    FormId id;
    PageId page;
    PageId parent;
  };

  // A form that had one of the `vacated` slots gets it back; the others are numbered from `next_page` on.
  static Result<FormMap> BuildFormMap(Opcode form_set, size_t next_page, std::span<const PageSlot> vacated);

  // In package order.
  const std::vector<Form>& forms() const { return forms_; }
  // The main page for an unknown form.
  PageId FormIdToPageId(FormId form) const;

 private:
  static constexpr size_t kNoForm = SIZE_MAX;

  void CollectForms(Opcode scope);
  size_t IndexOf(FormId form) const;
  std::vector<size_t> FindParents() const;

  std::vector<Form> forms_;
  std::vector<size_t> by_id_;
};

}  // namespace engine
