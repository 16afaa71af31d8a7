// A fresh application folder for one test: the test runs with it as the
// current directory, with its own error log, and it is removed afterwards.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velkor::prova {

class CartellaProva : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Full path of a file inside the application folder.
    QString Percorso(const QString& nome) const;
    // Lines of errori.log written during this test.
    QStringList RigheLog() const;
    // A new errori.log, with no entry remembered as already written (a test
    // that goes through its cases in turn).
    void SvuotaLog() const;
    // True when some line of the log contains every one of the given pieces.
    bool LogContiene(const QStringList& pezzi) const;
    void ScriviFile(const QString& nome, const QByteArray& contenuto) const;

    QTemporaryDir m_dir;
    QString m_cartellaPrecedente;
};

} // namespace velkor::prova
