#pragma once

#include <cstdio>

#include "core/utils/app_folders.h"

// `Velmora --list-documents`: scans the search folders of `folders` on the calling thread and
// writes one line per document to `out`, newest first (the all-documents list's default order):
// path, type name, size in bytes and modification time, separated by tabs. The time is ISO 8601
// local time with its UTC offset ("2025-03-07T14:05:09+01:00", "Z" when the offset is zero).
// Inside a path a tab, line feed, carriage return or backslash is written as the escape \t,
// \n, \r or \\ (two backslashes), so that every document stays on one line. Needs a
// QCoreApplication, not a display. Returns the exit status, 0 unless writing fails.
int listDocumentsCommand(const AppFolders& folders, std::FILE* out);
