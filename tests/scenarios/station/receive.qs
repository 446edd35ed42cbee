# data: ../data/station
# Monitored lines arriving on the TNC port reach the tables.
wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
tnc "QQ3CCC>QEVA:>Just listening"
wait 1
dump stations stations.out
dump heard heard.out
dump paths paths.out
