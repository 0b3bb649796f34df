// Line scan: the search behind reading and comparing lines in a CheckStream, internal to the
// library.
//
// It looks at the bytes from `p` up to `end` only, never beyond, a block at a time (SSE2 on
// x86-64, a machine word elsewhere), and returns the first line feed, carriage return or byte 26,
// or `end` when there is none. CHECKSUPPORT_WORD_SCAN defined takes the machine-word scan on
// x86-64 too (for its tests).
#pragma once

const unsigned char* FindLineStop(const unsigned char* p, const unsigned char* end);
