// libFuzzer target of the language-file reader: any bytes as a language
// file.  Reading must end, and no line it gives holds a line break.
#include "controls/multilanguage.h"
#include "fuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzInputFile input(QStringLiteral("languagedll"));
    if (!input.write(data, size))
        return 0;
    QStringList lines;
    if (!readLanguageFile(input.path(), lines))
        return 0;
    for (const QString &line : std::as_const(lines))
        if (line.contains(u'\n'))
            __builtin_trap();
    return 0;
}
