/*
 * Lets the operator move device icons over a picture while the stored places stay untouched.
 * Mostra puts the request in gRichiestaSensoriMappa, and Carica reads the picture and a working
 * copy of the objects from it. Moves change only m_oggetti: Registra writes that copy back,
 * Annulla reads it afresh and Chiudi drops it.
 */
#include "console/maps/windows/frmsensorimappa.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/icone.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

namespace velkor {

namespace {

QPointer<frmSensoriMappa> g_istanzafrmSensoriMappa;

} // namespace

frmSensoriMappa* frmSensoriMappa::Mostra(const RichiestaSensoriMappa& richiesta)
{
    if (!g_istanzafrmSensoriMappa)
        g_istanzafrmSensoriMappa = new frmSensoriMappa();
    // The request must be in place before Carica, which takes no argument and reads the global. A
    // window already open is reused, and its unsaved moves are lost in the reload.
    gRichiestaSensoriMappa = richiesta;
    g_istanzafrmSensoriMappa->Carica();
    g_istanzafrmSensoriMappa->MostraMassimizzata();
    return g_istanzafrmSensoriMappa;
}

void MostraPiazzamentoDispositivi(const RichiestaSensoriMappa& richiesta)
{
    frmSensoriMappa::Mostra(richiesta);
}

void ChiudiPiazzamentoDispositivi()
{
    // Calls close directly rather than Chiudi, so SelezionaLista is not called on this path.
    if (g_istanzafrmSensoriMappa)
        g_istanzafrmSensoriMappa->close();
}

frmSensoriMappa* frmSensoriMappa::Aperta()
{
    return g_istanzafrmSensoriMappa && g_istanzafrmSensoriMappa->isVisible() ? g_istanzafrmSensoriMappa.data() : nullptr;
}

frmSensoriMappa::frmSensoriMappa()
    : PiazzaIcone(new QLabel)
{
    setObjectName(QStringLiteral("frmSensoriMappa"));
    setAttribute(Qt::WA_DeleteOnClose);
    // PictMappa is the QLabel handed to the base constructor, which makes this cast valid.
    m_immagine = static_cast<QLabel*>(PictMappa);
    m_immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RegistraMappaButton = AggiungiBottone("RegistraMappaButton");
    AnnullaMappaButton = AggiungiBottone("AnnullaMappaButton");
    connect(RegistraMappaButton, &QPushButton::clicked, this, &frmSensoriMappa::Registra);
    connect(AnnullaMappaButton, &QPushButton::clicked, this, &frmSensoriMappa::Annulla);
    connect(ChiudiMappaButton, &QPushButton::clicked, this, &frmSensoriMappa::Chiudi);
}

void frmSensoriMappa::Carica()
{
    PassoCaricamento([this] {
        TestiLingua& testi = TestiLingua::Istanza();
        RegistraMappaButton->setText(testi.Testo(214));
        AnnullaMappaButton->setText(testi.Testo(213));
        ChiudiMappaButton->setText(testi.Testo(219));
        ImpostaFontLingua({RegistraMappaButton, AnnullaMappaButton, ChiudiMappaButton, SensoreSelezionato});
    });
    PassoCaricamento([this] { SetDimIcone(); });
    // Emptied before the new picture loads, so NumIcone answers 0 and objects of the previous
    // request are not paired with the new one.
    m_oggetti.clear();
    PassoCaricamento([this] {
        CaricaFigura(m_immagine, FileSensoriMappa(gRichiestaSensoriMappa), QStringLiteral("frmSensoriMappa"));
    });
    PassoCaricamento([this] {
        m_oggetti = OggettiSensoriMappa(gRichiestaSensoriMappa);
        PosizionaIcone();
    });
}

QPixmap frmSensoriMappa::ImmagineIcona(int i) const
{
    // Icons count from 1 and the list from 0, so icon 1 is m_oggetti[0]; i must lie in
    // 1..NumIcone(). The codes -1 and -2 select fixed pictures, other values a picture of the
    // sensor store.
    const qint16 icona = IconaOggettoMappa(gRichiestaSensoriMappa, m_oggetti[i - 1].Numero);
    if (icona == -1)
        return ImmagineFissa(20);
    if (icona == -2)
        return ImmagineFissa(17);
    return IconaStore(TipoIcona::Sensori, icona);
}

QString frmSensoriMappa::DescrizioneIcona(int i) const
{
    return DescrizioneOggettoMappa(gRichiestaSensoriMappa, m_oggetti[i - 1].Numero);
}

void frmSensoriMappa::Registra()
{
    RegistraOggettiMappa(gRichiestaSensoriMappa, m_oggetti);
    Chiudi();
}

void frmSensoriMappa::Annulla()
{
    m_oggetti = OggettiSensoriMappa(gRichiestaSensoriMappa);
    PosizionaIcone();
}

void frmSensoriMappa::Chiudi()
{
    // Runs before close, while the request still describes the placement just edited; Registra
    // also passes through here.
    gRichiestaSensoriMappa.SelezionaLista(gRichiestaSensoriMappa.Posizione);
    close();
}

} // namespace velkor
