-- Event database: the live event database (evtres.mdb) and every database
-- made from it, which keep the same table: the history (storico.mdb) and the
-- closed histories (ddmmyyyy.mdb).
-- One row per recorded fact; rows are only appended here and moved on by the
-- history archive.
-- Dates are stored as "YYYY-MM-DD" and times as "HH:MM:SS" so that they sort;
-- rows that record a time to the minute hold "HH:MM:00".

CREATE TABLE Eventi (
    dataEvento TEXT,                     -- day of the fact
    oraEvento TEXT,                      -- time of the fact
    ServId INTEGER,                      -- server of the peripheral (other console on network rows)
    CodPeriferica INTEGER,               -- peripheral (terminal number on network rows)
    NumSettore INTEGER,                  -- sector 0..32
    TipoEvento INTEGER,                  -- event code
    NumZona INTEGER,                     -- zone, or the item a command addressed
    EvAck INTEGER,                       -- acknowledged code on acknowledgement rows
    stato INTEGER,                       -- 1 event, 2 command, 3 remote control by an operator, 4 automatic
    OperatoreEvento TEXT(4),             -- operator code, "0000" for nobody
    Jolly INTEGER                        -- workstation of a command or login, Null when not set
);
-- Searches and transfers by period, and searches of one peripheral in a period.
CREATE INDEX Eventi_Periodo ON Eventi (dataEvento, oraEvento);
CREATE INDEX Eventi_Periferica ON Eventi (ServId, CodPeriferica, dataEvento, oraEvento);
-- The note of a transfer into this history that has not finished yet: the
-- live rows dated before `limite` with a rowid up to `ultimoVivo` were copied
-- here as the rows after `primoStorico`; the next transfer deletes them from
-- the live table when a stop left them there.
CREATE TABLE TravasoInCorso (limite TEXT, ultimoVivo INTEGER, primoStorico INTEGER, righe INTEGER);
