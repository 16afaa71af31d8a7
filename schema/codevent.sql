-- Event codes database (codevent.mdb): one row per event code with its
-- attributes. The console only reads it; the rows come with the installation.
-- Numbers are 16-bit; the yes/no columns hold -1 (yes) or 0 (no).

CREATE TABLE eventi (
    CodEvento INTEGER NOT NULL,          -- the code, 1..999
    NumLang INTEGER DEFAULT 0,           -- language text that names the event
    IconaEvento INTEGER DEFAULT 0,       -- general-state icon 0..13, negative none
    IconaRicezione INTEGER DEFAULT 0,    -- reception category 0..17, negative none
    EventodiGruppo INTEGER DEFAULT 0,    -- parent group code, 0 none
    EventodiZona INTEGER DEFAULT 0,
    EventoinAttivazione INTEGER DEFAULT 0,
    EventoaiTerminali INTEGER DEFAULT 0,
    EventoinRicezione INTEGER DEFAULT 0,
    EventodiCentrale INTEGER DEFAULT 0,
    EventoinArchivio INTEGER DEFAULT 0,
    EventoinFiltro INTEGER DEFAULT 0,
    Priorita INTEGER DEFAULT 0,
    GruppodiEventi INTEGER DEFAULT 0,
    EventoTuttiSettori INTEGER DEFAULT 0,
    AttesaTacitazione INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX eventi_CodEvento ON eventi (CodEvento);
