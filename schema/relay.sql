-- Relay I/O cards of the monitoring-centre computer (Relay.MDB, application
-- folder). The links configuration program writes the cards; the console
-- writes the points and their automatic entries.

-- One row per card: id, model (1: 24 points, 2: 48, 3: 144), base address
-- "&H" + three hexadecimal digits, interrupt and card number in its library.
CREATE TABLE Fenlo (
    idfenlo INTEGER,
    Tipo INTEGER,
    AddrLed TEXT(10),
    Irq INTEGER,
    Card_Index INTEGER
);

-- One row per point that was ever saved.
CREATE TABLE Relays (
    IdFenlo INTEGER,
    NumRelay INTEGER,
    abilitato INTEGER,
    TLed INTEGER,
    SLed INTEGER,
    BLed INTEGER,
    FLed INTEGER,
    DisAuto INTEGER,
    Descrizione TEXT(30)
);
CREATE INDEX IdxRelays ON Relays (IdFenlo, NumRelay);

-- One row per automatic-activation entry of a point.
CREATE TABLE Relay (
    IdFenlo INTEGER,
    NumRelay INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER
);
CREATE INDEX IdxRelay ON Relay (IdFenlo, NumRelay);
CREATE INDEX IdxRelayPeriferica ON Relay (CodPeriferica);
