# expect-error: line 3: unterminated string
wait 1
tnc "QQ2BBB>QEVA:no end
