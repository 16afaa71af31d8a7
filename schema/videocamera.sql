-- Networked video recorders and their cameras (VideoCamera.MDB, application
-- folder). The links configuration program writes the recorders; the console
-- writes the cameras, their automatic entries and their map placements.
-- Yes/no columns hold -1 (yes) or 0 (no).

-- One row per recorder, in the order of the recorder table. Tipo 1: 9
-- cameras, 2: 16. Password is stored enciphered (a marker, then base64).
CREATE TABLE Camera (
    idCamera INTEGER,
    Tipo INTEGER,
    Indirizzo TEXT,
    Descrizione TEXT,
    UserId TEXT,
    Password TEXT,
    Resolution INTEGER,
    Twip INTEGER
);

-- One row per camera that was ever saved.
CREATE TABLE VideoCameras (
    idCamera INTEGER,
    NumVideoCamera INTEGER,
    Abilitato INTEGER,
    Descrizione TEXT(30),
    DisAuto INTEGER,
    Avvio BOOLEAN NOT NULL DEFAULT 0,
    SalvaFile BOOLEAN NOT NULL DEFAULT 0,
    AutoSalvaFile BOOLEAN NOT NULL DEFAULT 0,
    FileName TEXT,
    Secondi INTEGER,
    Minuti INTEGER,
    AbilitaChiudiPreset BOOLEAN NOT NULL DEFAULT 0,
    AbilitaAutoPreset BOOLEAN NOT NULL DEFAULT 0,
    ChiudiPreset INTEGER
);
CREATE INDEX IdxVideoCameras ON VideoCameras (idCamera, NumVideoCamera);

-- One row per automatic-activation entry of a camera, with its preset.
CREATE TABLE VideoCamera (
    idCamera INTEGER,
    NumVideoCamera INTEGER,
    TipoEvento INTEGER,
    CodPeriferica INTEGER,
    Settore INTEGER,
    NumSensore INTEGER,
    NumPreset INTEGER
);
CREATE INDEX IdxVideoCamera ON VideoCamera (idCamera, NumVideoCamera);
CREATE INDEX IdxVideoCameraPeriferica ON VideoCamera (CodPeriferica);

-- One row per placement of a camera on a per-device map picture (twips).
CREATE TABLE Mappa (
    idCamera INTEGER,
    NumVideoCamera INTEGER,
    nomefile TEXT,
    "left" REAL,
    top REAL
);
CREATE INDEX IdxMappa ON Mappa (idCamera, NumVideoCamera);
