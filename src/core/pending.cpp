// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

double document_class::NOD(double a, double b) { return 0; }
double document_class::NOK(double a, double b) { return 0; }
fraction& document_class::reduce(fraction& f) { return f; }
fraction document_class::summa(const fraction& a, const fraction& b, bool flag) { return {}; }
fraction document_class::subtraction(const fraction& a, const fraction& b, bool flag) { return {}; }
fraction document_class::multiplication(const fraction& a, const fraction& b, bool flag) { return {}; }
fraction document_class::division(const fraction& a, const fraction& b, bool flag) { return {}; }
fraction document_class::convert_decimal(const text& t) { return {}; }
text document_class::convert_fraction(const fraction& f) { return {}; }
double document_class::ml_round_check(double a, double b) { return 0; }
double document_class::m_round_check(double x) { return 0; }
double document_class::m_DP_round(double x) { return 0; }
fraction document_class::m_RF_round_check(const fraction& f) { return {}; }
fraction document_class::square_root(const fraction& f) { return {}; }

text number_text(double x) { return {}; }
text exponent_text(double x) { return {}; }
double text_number(const text& t) { return 0; }
int32_t text_int(const text& t) { return 0; }
int32_t to_int32(double x) { return 0; }
double round_half_up(double x) { return x; }

}  // namespace korvane
