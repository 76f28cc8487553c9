#pragma once

namespace ringqueue {

// Whether the file at `path` is a whole compiled catalogue of GNU gettext (a
// .mo file) that queue-trace's messages can be taken from: its tables lie
// within the file and every text ends within it; its header says UTF-8; each
// translation is UTF-8 and shows the values that its message shows (a form of
// a message that says a number may leave one out), with as many forms as the
// header's nplurals for a message that says a number. False for a file that
// is missing, cut short or damaged, or holds a text of more than 4 KiB.
// Reads the file a text at a time: it allocates nothing but the C library's
// FILE. Built where the build has gettext.
bool isSoundCatalogue(const char* path) noexcept;

} // namespace ringqueue
