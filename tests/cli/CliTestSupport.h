#pragma once
// Running krptool in-process, and the user's environment for one test.
#include "cli/Commands.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <sstream>
#include <string>

namespace orvalen::test {

struct ToolRun {
    int Code;
    std::string Out;
    std::string Err;
};

inline ToolRun RunTool(const cli::Args& args)
{
    std::ostringstream out, err;
    const int code = cli::RunKrpTool(args, out, err);
    return {code, out.str(), err.str()};
}

inline std::string Std(const QString& s) { return QFile::encodeName(s).toStdString(); }

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name))
    {
        qputenv(Name, value);
    }
    ~ScopedEnv()
    {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* Name;
    bool Had;
    QByteArray Old;
};

} // namespace orvalen::test
