-- Configuration database of the console (cfg.MDB).

-- The twenty numeric parameters of the console, one row each (id 1..20),
-- loaded at start-up. valore was a 16-bit integer.
CREATE TABLE Parametri (
    id INTEGER,
    valore INTEGER
);

-- The console's settings. The first row holds the print layout option string
-- (Options), the printer of each print destination (Stampa1..Stampa4, code
-- -1 none, -2 LPT2, -3 LPT1, 0.. a system printer by its position), the
-- operator filters of event codes 1..122 (one character per code) and, in
-- columns of their own, the automatic archive settings and the icon size.
-- The second and third rows hold only Options: the print font name and the
-- print font size. Rows are taken in their stored order.
CREATE TABLE config (
    Options TEXT(255),
    Stampa1 SHORT,
    Stampa2 SHORT,
    Stampa3 SHORT,
    Stampa4 SHORT,
    AttivaEv TEXT(200),
    BeepEv TEXT(200),
    MessEv TEXT(200),
    StampaEv TEXT(200),
    SuonoEv TEXT(200),
    RipetiSuono TEXT(200),
    StoricoAutomatico SHORT,
    StoricoCreazione SHORT,
    StoricoTravaso SHORT,
    DimIcone SHORT
);
