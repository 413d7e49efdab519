// Recording a successful evaluation in the history: the record of the
// expression as it was keyed, and its result page in the HTML log.
#include <utility>

#include "core/document_class.h"
#include "core/text_scan.h"
#include "present/log_markup.h"

namespace korvane {

namespace {

// The entry up to the blank before its "=": the expression without " = ".
text expression_of(const text& entry) {
  const size_t equals = find_char(entry, u'=');
  if (equals == text::npos) return entry;
  return entry.substr(0, equals == 0 ? 0 : equals - 1);
}

}  // namespace

void document_class::record_calculation() {
  if (m_state_only) return;
  history record = entry_at_equals();
  record.mg_text = expression_of(mg_text);
  ma_mg_history.push_back(std::move(record));

  // The newest result heads the log.
  mg_history.add_newest(mg_result, page_for_log, mg_delimiter);
  ++m_unsaved_calculations;

  // The count follows the list, so a count read from a damaged file cannot
  // drift from the records it counts.
  mg_history_count = static_cast<int>(ma_mg_history.size());
  while (mg_history_count > mg_history_max && mg_history_count > 0) {
    // The oldest paragraph leaves with the "<br><br>" that joined it. A result
    // may itself end in "<br>", so the cut is made after a delimiter.
    mg_history.drop_oldest(mg_delimiter);
    ma_mg_history.erase(ma_mg_history.begin());
    mg_history_count = static_cast<int>(ma_mg_history.size());
  }
  mg_h_postion = mg_history_count;
}

}  // namespace korvane
