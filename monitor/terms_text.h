#pragma once
#include <QString>

namespace resources {

// The terms of use shown at the first start, as rich text.
QString TermsOfUseHtml();

}  // namespace resources
