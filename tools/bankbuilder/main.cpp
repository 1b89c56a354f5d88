/*
 * Passes the command-line arguments, without the program name, to the bank builder and returns its
 * result as the exit code.
 */
#include "bankbuilder/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto code = bankbuilder::runBankBuilder(QCoreApplication::arguments().mid(1), out, err);
    return static_cast<int>(code);
}
