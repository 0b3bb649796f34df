/*
 * Keeps the least and greatest value seen for each name, kind and range in one process-wide list,
 * and writes that list as text. Both recorders return at once until Enable is called, then ask
 * Find for the matching entry and either widen it or append a new one. Written walks the list in
 * the order of appending.
 */
#include "support/constraints.h"

#include <algorithm>
#include <vector>

#include "support/format.h"

namespace constraints {
namespace {

struct Entry {
  std::string name;
  bool real;
  std::int64_t min, max, least, greatest;
  double realMin, realMax, realLeast, realGreatest;
};

std::vector<Entry> entries;
// The entry last recorded, tried first: a loop records one name over and over.
std::size_t last = 0;

// Leaves `last` at the entry it returns, so a repeat skips the scan. The pointer is good only
// until `entries` next grows; `last` is an index, which survives that, and the size check covers
// the empty list.
Entry* Find(std::string_view name, bool real, auto matches) {
  if (last < entries.size() && entries[last].real == real && entries[last].name == name &&
      matches(entries[last])) {
    return &entries[last];
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].real == real && entries[i].name == name && matches(entries[i])) {
      last = i;
      return &entries[i];
    }
  }
  return nullptr;
}

// A raw tab or line end in a name would split the written line into wrong fields.
std::string ShownName(std::string_view name) {
  std::string shown(name);
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return shown;
}

}  // namespace

bool enabled = false;
void Enable() { enabled = true; }

void RecordInteger(std::string_view name, std::int64_t min, std::int64_t max, std::int64_t least,
                   std::int64_t greatest) {
  if (!enabled) return;
  Entry* entry = Find(name, false, [&](const Entry& e) { return e.min == min && e.max == max; });
  if (entry == nullptr) {
    entries.push_back({std::string(name), false, min, max, least, greatest, 0, 0, 0, 0});
    last = entries.size() - 1;
    return;
  }
  // With 3 to 5 stored, recording 2 to 4 leaves 2 to 5.
  entry->least = std::min(entry->least, least);
  entry->greatest = std::max(entry->greatest, greatest);
}

void RecordReal(std::string_view name, double min, double max, double least, double greatest) {
  if (!enabled) return;
  // Both bounds must match exactly, so one name used with two ranges gets two entries.
  Entry* entry =
      Find(name, true, [&](const Entry& e) { return e.realMin == min && e.realMax == max; });
  if (entry == nullptr) {
    entries.push_back({std::string(name), true, 0, 0, 0, 0, min, max, least, greatest});
    last = entries.size() - 1;
    return;
  }
  entry->realLeast = std::min(entry->realLeast, least);
  entry->realGreatest = std::max(entry->realGreatest, greatest);
}

std::string Written() {
  std::string written;
  for (const Entry& e : entries) {
    written += e.real ? "real\t" : "integer\t";
    written += ShownName(e.name);
    if (e.real) {
      for (double value : {e.realMin, e.realMax, e.realLeast, e.realGreatest}) {
        written += '\t';
        written += RealText(value).View();
      }
    } else {
      for (std::int64_t value : {e.min, e.max, e.least, e.greatest}) {
        written += '\t';
        written += IntegerText(value).View();
      }
    }
    written += '\n';
  }
  return written;
}

}  // namespace constraints
