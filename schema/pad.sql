-- The message texts of the X.25 PAD link (PAD.MDB in the data folder): one
-- row per message, in table order, messages 1 to 28.
CREATE TABLE MessaggiPAD (
    MessaggioPAD TEXT
);
