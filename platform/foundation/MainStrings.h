#pragma once
// The "Main" localisation table. Keys are either the English text itself or
// a code ("OuputDir", "File_Informative"); a key without an entry reads as the
// key, as the platform's string tables do.
#include <QString>

class QCoreApplication;

// Looks `key` up in the "Main" translation context.
QString mainText(const char* key);
QString mainText(const QString& key);

// True when the first preferred UI language is Simplified Chinese; the
// Chinese catalogue and effect list are chosen then.
bool prefersSimplifiedChinese();

// Loads the compiled table for the preferred language from the bundle and
// installs it on the application. Returns false when no table was found.
bool installMainTranslator(QCoreApplication& app);
