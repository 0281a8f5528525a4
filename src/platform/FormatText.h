#pragma once
// printf-style formatting of texts that come from language libraries. Understands %s, %d (also
// %i, %u, %ld), %f with an optional precision (%.1f) and %%. It never reads an argument it was not
// given: a specifier without an argument stays as written, and an argument of another kind than
// its specifier asks for is printed in its own natural form.
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace orvalen {

class FormatArg {
public:
    FormatArg(const QString& text) : Value(text) {}
    FormatArg(const char* text) : Value(QString::fromUtf8(text)) {}
    FormatArg(int number) : Value(static_cast<qlonglong>(number)) {}
    FormatArg(long number) : Value(static_cast<qlonglong>(number)) {}
    FormatArg(long long number) : Value(static_cast<qlonglong>(number)) {}
    FormatArg(unsigned number) : Value(static_cast<qlonglong>(number)) {}
    FormatArg(double number) : Value(number) {}

    const QVariant& Get() const { return Value; }

private:
    QVariant Value;
};

QString FormatText(const QString& format, std::initializer_list<FormatArg> args);

} // namespace orvalen
