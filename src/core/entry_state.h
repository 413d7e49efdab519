// The entry state as one value: the fields that describe the entry text,
// each written once here with its copy taken by "=", its place in a
// history record and its key in the settings file. A new flag of the entry
// is a new row.
#pragma once

#include "core/document_class.h"

namespace korvane {

struct entry_flag {
  bool document_class::*live;
  bool document_class::*at_equals;  // the copy "=" keeps for the history
  bool history::*record;
  text_view file_key;
};

inline constexpr entry_flag kEntryFlags[] = {
    {&document_class::mg_period, &document_class::mg_period0, &history::mg_period, u"mg_period_"},
    {&document_class::mg_slash, &document_class::mg_slash0, &history::mg_slash, u"mg_slash_"},
    {&document_class::mg_underline, &document_class::mg_underline0, &history::mg_underline, u"mg_underline_"},
    {&document_class::mg_division, &document_class::mg_division0, &history::mg_division, u"mg_division_"},
    {&document_class::mg_power, &document_class::mg_power0, &history::mg_power, u"mg_power_"},
    {&document_class::mg_equal, &document_class::mg_equal0, &history::mg_equal, u"mg_equal_"},
};

}  // namespace korvane
