#pragma once

#include <string>

// Whether this process may rename something over the entry at path, or rename the entry away:
// the rules the system applies to a rename that can be known before it is tried, so that a set
// of renames that cannot all be done is not begun. They are those of a folder with the sticky
// bit (such as a shared /tmp), where only the owner of an entry, the owner of the folder or a
// process with the right to act for any owner may remove or replace it, and, where the system
// tells them, the attributes immutable and append-only of the entry and its folder.
//
// Returns "" when the rename may be tried (or nothing is at path), else the reason for the
// user, such as "it belongs to another user, and ...". Whether the folder may be written at all
// shows when the first file is created in it.
std::string WhyNotReplaceable(const std::string& path);
