-- Installation database of one server (DBKord01.mdb .. DBKord99.mdb), made
-- from this template ("Datatres.mdb") when the server's file is missing.
-- Integers were 16-bit, reals single precision; yes/no columns hold -1/0.
-- The server is the database itself: no table carries a ServId.

-- One row per peripheral.
CREATE TABLE Periferiche (
    codPeriferica INTEGER,
    descrizione TEXT,
    breve TEXT,
    locazione TEXT,
    coduso TEXT,
    tipo INTEGER,
    AbilitaReleCentrale BIT,
    AbilitaReleCentrale1 BIT,
    AbilitaReleCentrale2 BIT,
    Telecomandi INTEGER,
    -- auxiliary inputs 1..5: response, remote control, as zone, follows the
    -- panel, and (input 1 only) auxiliary inputs in use, as "1"/"0" digits
    Ausiliare1 TEXT,
    Ausiliare2 TEXT,
    Ausiliare3 TEXT,
    Ausiliare4 TEXT,
    Ausiliare5 TEXT,
    note TEXT,
    MappaTop REAL,
    MappaLeft REAL
);
CREATE INDEX IdxPeriferiche ON Periferiche (codPeriferica);

-- Sectors 1..n of a sectored peripheral (sector 0 is never stored).
CREATE TABLE Settori (
    CodPeriferica INTEGER,
    NumSettore INTEGER,
    Descrizione TEXT(30),
    Attivo BIT,
    CodiceUso TEXT(4),
    MappaTop REAL,
    MappaLeft REAL,
    NoteSett TEXT
);
CREATE INDEX IdxSettori ON Settori (CodPeriferica, NumSettore);

-- Slot cards 1..7 of a slot-type peripheral.
CREATE TABLE Slot (
    CodPeriferica INTEGER,
    NumSlot INTEGER,
    descrizione TEXT,
    CodEprom TEXT,
    Attivo INTEGER,
    Tipo INTEGER,
    Canale1 TEXT,
    Canale2 TEXT
);
CREATE INDEX IdxSlot ON Slot (CodPeriferica, NumSlot);

-- Lines 1..2 of the analogue slot cards.
CREATE TABLE Linee (
    codperiferica INTEGER,
    numslot INTEGER,
    numlinea INTEGER,
    descrizione TEXT,
    attiva INTEGER
);
CREATE INDEX IdxLinee ON Linee (codperiferica, numslot, numlinea);

-- numlinea 1..2: the name of zone numzona of that line of card numslot;
-- numlinea 0: a zone of a type-11 peripheral, its code in numslot and its
-- position in numzona.
CREATE TABLE Zone (
    codperiferica INTEGER,
    numslot INTEGER,
    numlinea INTEGER,
    numzona INTEGER,
    descrizione TEXT
);
CREATE INDEX IdxZone ON Zone (codperiferica, numslot, numlinea, numzona);

-- Every sensor record, addressed by (CodPeriferica, Slot, Linea, Modulo,
-- NumSensore): 0/0/0 own sensors and auxiliary inputs, s/0/0 inputs of a
-- conventional card, s/l/m sensors of an analogue line, -z/0/0 elements of the
-- type-11 zone at position z.
CREATE TABLE Sensori (
    CodPeriferica INTEGER,
    Slot INTEGER,
    Linea INTEGER,
    Modulo INTEGER,
    NumSensore INTEGER,
    descrizione TEXT,
    Ntipo INTEGER,
    Settore INTEGER,
    Zona INTEGER,
    Livello INTEGER,
    RichiestoAck INTEGER,
    Azione1 TEXT,
    Azione2 TEXT,
    Mappa1 TEXT,
    Mappa2 TEXT,
    Mappa3 TEXT,
    Mappa4 TEXT,
    MappaTop1 REAL,
    MappaTop2 REAL,
    MappaTop3 REAL,
    MappaTop4 REAL,
    MappaLeft1 REAL,
    MappaLeft2 REAL,
    MappaLeft3 REAL,
    MappaLeft4 REAL,
    TIDE1 TEXT,
    TIDE2 TEXT,
    TIDE3 TEXT,
    TIDE4 TEXT,
    TIDE5 TEXT
);
CREATE INDEX IdxSensori ON Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore);
