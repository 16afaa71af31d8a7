// The language texts and fonts of the program: every caption, message,
// printed event name and log notice is fetched by its text number in the
// current language (1 Italian, 2 English, up to 10 languages).
//
// The texts live in "testi.tsv", UTF-8, one row per line, columns separated
// by tabs:
//   <number> TAB <language 1> TAB <language 2> ... up to <language 10>
//   font      TAB <caption font of language 1> TAB <of language 2> ...
//   fontlista TAB <list box font of language 1> TAB ...
// Empty lines and lines starting with "#" are comments. In a text, "\n" stands
// for a line break, "\t" for a tab and "\\" for a backslash. An empty column
// means the language has no text of its own.
//
// The program carries its own copy (":/testi.tsv"); a "testi.tsv" in the
// application folder (name matched without regard to case) is read over it:
// its rows replace the built-in rows of the same number, the built-in rows it
// lacks stay, so an older or partial file in a centre never blanks a caption.
// A row that cannot be read is skipped with a line in the error log.
//
// The console checks the texts it uses as it loads them: where a row of the
// folder's file gives a window that comes by itself (kTestiAccordiVenutiDaSe)
// the chord of a menu or button of another window (another window that comes
// by itself included), or another text the chord of such a window, in any
// language, or gives such a window a text without a chord (it could not be
// answered from the keyboard alone), the row is logged and the built-in text
// of that number is used (the built-in copy has no such clash).
//
// A text missing in the current language falls back to English, then to
// Italian. A number with no text at all gives "" and one notice in the error
// log per number. Fonts fall back the same way; "" means the font Qt gives
// by default.
#pragma once

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <array>

namespace velkor {

class TestiLingua {
public:
    static constexpr int kLingue = 10;
    // The console's texts: every number it asks for lies below this.
    static constexpr qint16 kMaxTestiConsole = 750;

    // The one instance of the program, created at its first use.
    static TestiLingua& Istanza();

    // Loads the texts with numbers 0 .. maxTesti-1 (750 in the console, 550 in
    // the links configuration program; rows above are for the other program and
    // are passed over) from the built-in copy and the folder's file. Calling it
    // again loads afresh. A Testo asked for before Init loads the built-in copy
    // with the console's 750.
    void Init(qint16 maxTesti, const QString& cartella);
    // Text number n in the current language (with the fall-back above).
    QString Testo(qint16 n);
    // Font name for captions, buttons, frames and labels.
    QString FontName();
    // Selects the current language, 1..10; any other number is ignored.
    void SetLingua(qint16 n);
    // Font name for list boxes.
    QString FontNameLista();
    // Writes the current language number into n.
    void Lingua(qint16& n) const { n = m_lingua; }
    // The locale of language n (1 Italian, 2 English, 3 French, 4 German,
    // 5 Spanish, 6 Portuguese, 7 Dutch, 8 Greek, 9 Polish, 10 Romanian): the
    // names of months and days and the date and time pictures of that language.
    static QLocale LocaleLingua(qint16 n);
    // Makes the current language's locale the program's default, so that
    // every date and time shown follows the language in use.
    void ApplicaLocale() const;

    // Back to the state of a new program (tests).
    void Reset();

private:
    using Riga = std::array<QString, kLingue>;

    TestiLingua() = default;
    void CaricaSeServe();
    void CaricaFile(const QString& percorso);
    // The column of the current language, else of English, else of Italian.
    QString Scegli(const Riga& riga) const;
    QString Scegli(const Riga& riga, qint16 lingua) const;
    // The row of text n in use: the folder's, else the built-in one.
    const Riga* RigaInUso(int n) const;
    // The folder's rows whose chords clash with those of the windows that
    // come by themselves give way to the built-in ones, each with a line in
    // the error log naming the file.
    void ControllaAccordi(const QString& percorso);

    QHash<int, Riga> m_testi;
    Riga m_font;
    Riga m_fontLista;
    QSet<int> m_mancantiSegnalati;
    qint16 m_maxTesti = 0;
    qint16 m_lingua = 1;
    bool m_caricato = false;
};

// The texts whose chords ("&" letters) belong to the windows that come by
// themselves: the acknowledgement's Riconosci and Verbale, the Chiudi of a map
// an event shows, a received message's answer and close buttons. An Alt the
// operator presses after such a window came with the keyboard, meant for
// another window, must press nothing there: in no language is one of their
// letters the chord of another menu or button, theirs among them.
inline constexpr qint16 kTestiAccordiVenutiDaSe[] = {730, 731, 212, 718, 719};

// The text numbers of the ten languages' names ("Italiano", "Inglese", ...),
// language 1 first: the language menu and the panel texts program show them.
inline constexpr std::array<qint16, TestiLingua::kLingue> kTestiNomiLingue{1, 2, 3, 4, 5, 6, 7, 8, 18, 19};

} // namespace velkor
