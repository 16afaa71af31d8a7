// What the editors opened from another window share: each disables the
// window that opened it and gives it back on every way out, and is a single
// instance, forgotten when it closes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>

class QCloseEvent;
class QPushButton;
class QShowEvent;

namespace velkor {

class FinestraEditore : public QWidget {
    Q_OBJECT
public:
    // The window it was opened from, held (disabled) until this one closes
    // (null: none).
    void ImpostaChiamante(QWidget* chiamante);
    QWidget* Chiamante() const { return m_chiamante; }

protected:
    explicit FinestraEditore(const char* nome);
    void closeEvent(QCloseEvent* evento) override;
    // Shown, the window is titled with its frame's caption (what it edits).
    void showEvent(QShowEvent* evento) override;
    // A button of this window, named and captioned by language text `testo`.
    QPushButton* Bottone(const char* nome, qint16 testo);
    // The window's layout: `corpo` above, the buttons in a row at the bottom right.
    void Componi(QWidget* corpo, std::initializer_list<QPushButton*> bottoni);

private:
    QPointer<QWidget> m_chiamante;
    QPointer<QWidget> m_corpo;
};

// The single instance of window T: created and shown on first use for
// `chiamante`, which it disables until it closes.
template <typename T>
class IstanzaEditore {
public:
    T* Apri(QWidget* chiamante)
    {
        if (!m_istanza)
            m_istanza = new T();
        m_istanza->ImpostaChiamante(chiamante);
        return m_istanza;
    }
    T* Esistente() const { return m_istanza; }

private:
    QPointer<T> m_istanza;
};

} // namespace velkor
