// The e-mail key of the result page's bottom bar: what the page shows goes
// to the mail client as a new plain-text message.
#include "core/document_class.h"
#include "present/plain_text.h"

namespace korvane {

void document_class::btn_emailClick() {
  const text& page = mg_ishistory ? mg_history.str() : mg_result;
  open_address(mailto_url(email_body(page)));
}

}  // namespace korvane
