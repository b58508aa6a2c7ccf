        put     3,300
