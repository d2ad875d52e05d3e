// Keeps the database current while drivers install, replace and remove forms. A notification may come at any moment and
// only queues a request; the main loop applies the queue between two passes.
#pragma once

#include "platform/base/result.h"
#include "platform/uefi/hii.h"

namespace engine {

// They last as long as the build.
Status RegisterPackageNotifications();
void DropPackageNotifications();

// For every pass of the main loop: applies the queued package changes and the refresh events that were signalled.
void ApplyPageRequests();

// For a SendForm from inside a form callback: the form set's pages join the running database, and go again.
void AddNestedFormSetPages(uefi::HiiHandle handle);
void RemoveNestedFormSetPages(uefi::HiiHandle handle);

// Writes the number of listed driver form sets to "DynamicPageCount" and to the cache.
void PublishDynamicPageCount();

}  // namespace engine
