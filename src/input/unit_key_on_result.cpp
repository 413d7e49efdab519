// A unit key tapped while a result is shown converts the result to that
// unit; the result stays solved, so further unit keys start again from the
// same value.
#include "core/document_class.h"

namespace korvane {

void document_class::clear_result_texts() {
  m_res_fr.clear();
  m_res_dec.clear();
  m_res_round_fr.clear();
  m_res_round_dec.clear();
}

void document_class::convert_result_to_unit(const text& label) {
  int row = -1;
  if (mg_current_type >= 0 && mg_current_type < static_cast<int>(mga_units.size())) {
    const auto& units = mga_units[mg_current_type];
    for (size_t r = 0; r < units.size(); ++r) {
      if (units[r].short_ == label) {
        row = static_cast<int>(r);
        break;
      }
    }
  }
  clear_result_texts();
  convert2unit(row);
}

}  // namespace korvane
