// The list box of a driver component's diagnostic window: it shows the lines
// of a DiarioDiagnostica, newest first, and follows it as lines come and go.
#pragma once

#include <QListWidget>

namespace velkor {

class DiarioDiagnostica;

class ListaDiagnostica : public QListWidget {
    Q_OBJECT
public:
    ListaDiagnostica(DiarioDiagnostica& diario, QWidget* parent = nullptr);
};

} // namespace velkor
