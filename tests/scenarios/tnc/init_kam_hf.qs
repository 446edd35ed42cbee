# data: kam_hf.data
# A KAM on HF: the HF port, the HF timing commands, and the RELAY alias sent as ECHO.
wait 3
dump tnc tnc.out
