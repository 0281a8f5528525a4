// Takes no input, touches no state and always returns zero.
int OrvalenTestSupportCoreAnchor() { return 0; }
