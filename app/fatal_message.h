#pragma once
#include <QString>

class ELM327_Info;

namespace app {

// Reports a problem that ends the start-up: a critical box titled with the product title, whose
// text is the reason (its lines joined by CR LF), a line break and "アプリケーションを終了します。".
void ShowFatal(const QString& reason, const ELM327_Info& device);

}  // namespace app
